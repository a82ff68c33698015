#pragma once
// A finishing method in which a catalogue product may be ordered.
#include <string>
#include <utility>

class CContractProdFm {
public:
    CContractProdFm() = default;
    CContractProdFm(int id, std::string code) : m_id(id), m_code(std::move(code)) {}

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }

private:
    int m_id = 0;
    std::string m_code;
};
