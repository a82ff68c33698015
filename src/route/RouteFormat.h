#pragma once
// Number and value texts of the route, stop and stop-data files, and the
// checks of the ids that become parts of their names.
#include <cstdint>
#include <string>
#include <string_view>

// printf's "%.<decimals>f" as the C locale writes it, whatever the process
// locale ("%.2f" of 3 is "3.00", never "3,00").
std::string FixedText(double value, int decimals);
// "%d"
std::string IntText(int value);
// "%.0f"
std::string WholeText(double value);
// The time of day "HH:mm" that a route or stop records for a moment. Every
// reader takes "00:00" as "not set", so a moment in the first minute after
// midnight is recorded as "00:01": a route started then counts as started.
std::string RecordedTimeText(int hour, int minute);
// The route number as the driver sees it: the file holds it signed, so a
// route without one shows -1, never 4294967295.
std::string RouteNumberText(std::uint32_t number);

// A text for an attribute value of a file the device writes: escaped once,
// with line breaks and characters the file's code page lacks as character
// references, so that the next read gives the text back.
std::string AttrValue(std::string_view text);
// A one-character switch as an attribute value; nothing for the character 0.
std::string FlagValue(char flag);

// Every line break as one CR LF pair (a CR LF pair stays one pair).
std::string CrLfLineBreaks(std::string_view text);

// A route id that can name the route's files: above 0 and finite.
bool IsUsableRouteId(double id);
// A route id text that can name the route's files: digits only, above 0.
bool IsRouteIdText(std::string_view text);
// An id read from a file or given by a caller that becomes part of a file
// name (stop id, call number, soil-ticket id): refused, and the refusal
// logged with what it was and where it came from, when it holds a
// separator, "..", "*" or "?".
bool CheckFileNameId(std::string_view id, std::string_view what, std::string_view where = {});

// StringToDouble of the text, with plain decimals ("-12.50") converted
// directly: both give the same value for them.
double NumberOf(std::string_view text);
