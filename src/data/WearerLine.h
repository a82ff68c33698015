#pragma once
// A wearer as the wearer list shows it: the number and the line text (the
// number padded to the number column, then the family name).
#include <string>
#include <utility>

class CWearerLine {
public:
    CWearerLine(double number, std::string text) : m_number(number), m_text(std::move(text)) {}

    double GetNumber() const { return m_number; }
    std::string GetText() const { return m_text; }

private:
    double m_number;
    std::string m_text;
};
