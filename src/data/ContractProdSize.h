#pragma once
// A size in which a catalogue product may be ordered.
#include <string>
#include <utility>

class CContractProdSize {
public:
    CContractProdSize() = default;
    CContractProdSize(double id, std::string code) : m_id(id), m_code(std::move(code)) {}

    // A whole number held as a double.
    double GetId() const { return m_id; }
    void SetId(double id) { m_id = id; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }

private:
    double m_id = 0;
    std::string m_code;
};
