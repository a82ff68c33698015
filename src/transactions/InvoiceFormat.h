#pragma once
// Building the attribute texts of the invoice file.
#include <string>
#include <string_view>

// Appends ' name="value"'; the value must be written for the file already.
void AppendInvoiceAttr(std::string& out, std::string_view name, std::string_view value);
// Appends a text attribute, escaped once for the file (AttrValue).
void AppendInvoiceText(std::string& out, std::string_view name, std::string_view text);
// "%.<decimals>f" in the C locale; a value that rounds to zero is written
// without a sign, and a value that is no number as 0.
std::string InvoiceFixed(double value, int decimals);
