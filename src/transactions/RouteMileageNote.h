#pragma once
// The mileage of a route start or end as the driver typed it, kept while
// the step runs. The step's record holds whole kilometres, as the server
// takes them; a step cut off after its record and finished from it takes
// the typed mileage from here, so the route file says what was typed. The
// note is the file "RouteMileage_<route ID>.xml" in the data folder (never
// in Work, so it is not sent):
//
//   <RouteMileage Kind="2" Mileage="45390.5"/>
#include <string>

// False when the route ID is unsafe or the file was not written.
bool WriteRouteMileageNote(const std::string& storage, const std::string& routeId, const std::string& kind,
                           double mileage);
// The typed mileage of the step: the note's, when it is of that kind and
// its whole kilometres are the record's; else the record's own.
double TypedRouteMileage(const std::string& storage, const std::string& routeId, const std::string& kind,
                         double recordMileage);
void RemoveRouteMileageNote(const std::string& storage, const std::string& routeId);
