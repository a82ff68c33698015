#pragma once
// One row of the wearer list as last displayed: its first column (the key;
// a wearer's line text, or a blank and the product for a product row) and
// its second column.
#include <string>
#include <utility>

class CWearerPair {
public:
    CWearerPair(std::string key, std::string text) : m_key(std::move(key)), m_text(std::move(text)) {}

    std::string GetKey() const { return m_key; }
    std::string GetText() const { return m_text; }

private:
    std::string m_key;
    std::string m_text;
};
