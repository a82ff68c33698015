#pragma once
// The one check of a typed mileage, shared by the route start and the route
// end. A screen runs it on every change of its mileage field, puts the
// corrected text back into the field and shows the messages it names, in
// their order.
//
// One fault is repaired per check, and the repaired text is checked again at
// once (as a field that is written back reports its change), so the result
// describes the repaired text, with the messages of every step.
#include <string>
#include <string_view>
#include <vector>

// The start mileage must be above 0; an end mileage of 0 is a number like
// any other (the end compares it with the start on OK).
enum class MileageKind { Start, End };

enum class MileageIcon { None, Exclamation };

struct MileageMessage {
    std::string text;     // translation key of the text
    std::string caption;  // translation key of the caption; "" none
    MileageIcon icon = MileageIcon::None;
};

struct MileageCheck {
    // What the field shows afterwards.
    std::string fieldText;
    // Messages to show, in order; empty when the text was fine.
    std::vector<MileageMessage> messages;
    // Nothing typed, or only zeros.
    bool empty = false;
    // Above the largest mileage (or below 0): refused.
    bool outOfRange = false;
    // A usable mileage: a number in range with at most one decimal digit and
    // no open decimal point; for the start also above 0.
    bool complete = false;
    // The number of the field text (0 when empty).
    double value = 0.0;
};

constexpr double kMaxMileage = 999999999.9;

MileageCheck CheckMileageEntry(std::string_view typed, MileageKind kind);
