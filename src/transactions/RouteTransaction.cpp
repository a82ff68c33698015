/*
 * Builds the XML element of one start or end record: ToXml picks the attributes by kind, and the
 * helpers format them, numbers without the process locale. Attribute does no escaping, so texts go
 * through EscapeForFile first.
 */
#include "transactions/RouteTransaction.h"

#include "data/RecordFields.h"
#include "foundation/TextConvert.h"

#include <charconv>

namespace {

std::string Attribute(const char* name, const std::string& escapedValue)
{
    return std::string(" ") + name + "=\"" + escapedValue + "\"";
}

// "%.2f" without the process locale's decimal comma.
std::string FormatTwoDecimals(double value)
{
    // The largest double has 309 digits before the point; with sign, point and two decimals that
    // is 313 characters, so the conversion cannot run out of room.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string CRouteTransaction::ToXml() const
{
    // Read as a number, "01" also counts as a start here, while CRouteTransactionMgr compares the
    // text exactly.
    const int kind = StringToInt(m_id);
    if (kind != 1 && kind != 2)
        return {};
    // Two blanks before ID and one before "/>", as the server has always got it.
    std::string xml = "<Transaction " + Attribute("ID", EscapeForFile(m_id)) +
                      Attribute("RouteID", EscapeForFile(m_routeId));
    if (kind == 1) {
        xml += Attribute("StartTime", EscapeForFile(m_startTime));
        xml += Attribute("StartMileage", FormatWhole(m_startMileage));
    } else {
        xml += Attribute("EndTime", EscapeForFile(m_endTime));
        xml += Attribute("EndMileage", FormatWhole(m_endMileage));
        xml += Attribute("VoucherAmount", FormatTwoDecimals(m_voucherAmount));
        xml += Attribute("SafetyRemarks", EscapeForFile(m_safetyRemarks));
    }
    return xml + " />";
}
