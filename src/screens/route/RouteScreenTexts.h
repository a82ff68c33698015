#pragma once
// Texts and field handling that the route start and route end screens share:
// the route line of their titles, the time of day they record, and the
// mileage field checked on every change.
#include "route/MileageEntry.h"

#include <string>

class CLanguageMgr;
class CRouteHeader;
class QLineEdit;
class QWidget;

// Translate("lblRoute") + " <number>, <weekday of the date>, <description>".
std::string RouteTitleText(const CLanguageMgr& language, const CRouteHeader& route, const std::string& description);

// The local time of day "HH:mm", the form every reader of route and stop
// times expects (see RecordedTimeText).
std::string TimeOfDayText();

// Checks the field's text, puts the corrected text back without reporting
// it as a change, shows the check's messages (translated, over `parent`) and
// after a message gives the field the focus with its whole text selected.
MileageCheck ApplyMileageCheck(QLineEdit& edit, MileageKind kind, const CLanguageMgr& language, QWidget* parent);
