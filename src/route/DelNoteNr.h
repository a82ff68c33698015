#pragma once
// One delivery-note number, as the signature transaction lists them.
#include <string>
#include <utility>

class CDelNoteNr {
public:
    CDelNoteNr() = default;
    explicit CDelNoteNr(std::string number) : m_number(std::move(number)) {}

    std::string GetNumber() const { return m_number; }
    void SetNumber(const std::string& number) { m_number = number; }

private:
    std::string m_number;
};
