#pragma once
// The texts of a stop's data file "StopData_<stop>_<route>.xml" and the
// reading of it and of the business-hours file "BussHrs_<stop>_<route>.xml".
#include "foundation/XmlElement.h"

#include <string>
#include <string_view>

class CStop;

// The prefix of the stop's call ids (`CCall::MakeCallPrefix`); the route
// number as the route file holds it.
std::string CallPrefix(const std::string& routeDate, int routeNumber, int stopNumber, double customerNumber);

// "StopData_" + stop id + "_" + route id text + ".xml"
std::string StopDataFileName(const std::string& stopId, const std::string& routeIdText);
// "BussHrs_" + stop id + "_" + route id text + ".xml"
std::string BusinessHoursFileName(const std::string& stopId, const std::string& routeIdText);

// The whole stop data file on one line, without declaration.
std::string StopDataToXml(const CStop& stop);

// Reads the StopD element (the first child of the document element, null
// when that is no element) into the stop: its attributes, then the contact
// persons, call references (with the call prefix of the stop), settled
// invoice count, invoice numbers and soil-ticket ids. A stop id, call id or
// soil-ticket id that could not name a file is logged and left out; an
// empty stop id leaves the stop's id as it is.
void ReadStopData(CStop& stop, const CXmlElement& stopData, const std::string& routeDate, int routeNumber);

// One entry per child of the document element from Day, Start and End, when
// the file text holds "Day" after its first character.
void ReadBusinessHours(CStop& stop, const CXmlElement& root, std::string_view fileText);
