/*
 * Writes one customer product as XML and supplies the id order for sorting.
 */
#include "data/ProdPerCust.h"

#include "data/RecordFields.h"

#include <cmath>

std::string CProdPerCust::ToXml() const
{
    std::string xml = "\r\n\t\t<P>\r\n\t\t\t<ID>" + FormatWhole(m_id) + "</ID>\r\n\t\t\t<FMS>";
    for (double id : m_fmIds)
        xml += "\r\n\t\t\t\t<FID>" + FormatWhole(id) + "</FID>";
    return xml + "\r\n\t\t\t</FMS>\r\n\t\t</P>";
}

bool CProdPerCust::IdBefore(double a, double b)
{
    // NaN compares false both ways, so plain < would tie it with every id.
    if (std::isnan(b))
        return !std::isnan(a);
    return a < b;
}
