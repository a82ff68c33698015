#pragma once
// A stop's element of the route's stop file "Stop_<route id>.xml": written
// from the stop's base fields, read back into a new stop.
#include "foundation/XmlElement.h"

#include <memory>
#include <string>

class CStop;

// The empty element "<Stop ID=... />" with its fixed attribute order and spacing.
std::string StopToRouteXml(const CStop& stop);
// A stop filled from the element's attributes; missing ones read as "" or 0.
std::unique_ptr<CStop> ReadRouteStop(const CXmlElement& element);
