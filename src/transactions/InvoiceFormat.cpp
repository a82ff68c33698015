/*
 * Appends attributes to the invoice text and formats their numbers; AppendInvoiceText escapes and
 * then uses AppendInvoiceAttr, which writes its value as given.
 */
#include "transactions/InvoiceFormat.h"

#include "route/RouteFormat.h"

#include <cmath>
#include <string>

void AppendInvoiceAttr(std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void AppendInvoiceText(std::string& out, std::string_view name, std::string_view text)
{
    AppendInvoiceAttr(out, name, AttrValue(text));
}

std::string InvoiceFixed(double value, int decimals)
{
    // With two decimals -0.004 gives "-0.00" and loses its sign; "-0.01" keeps it.
    std::string text = FixedText(std::isfinite(value) ? value : 0.0, decimals);
    // A value that rounds to zero is written without its sign.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    return text;
}
