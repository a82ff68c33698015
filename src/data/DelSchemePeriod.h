#pragma once
// One period of a contract line's delivery-scheme entry: three texts taken
// as they stand from the entry's "TSS" children. Nothing reads them; they
// stay with the entry.
#include <string>
#include <utility>

class CDelSchemePeriod {
public:
    CDelSchemePeriod() = default;
    CDelSchemePeriod(std::string tsd, std::string ted, std::string tr)
        : m_tsd(std::move(tsd)), m_ted(std::move(ted)), m_tr(std::move(tr))
    {
    }

    std::string GetTSD() const { return m_tsd; }
    std::string GetTED() const { return m_ted; }
    std::string GetTR() const { return m_tr; }

private:
    std::string m_tsd;
    std::string m_ted;
    std::string m_tr;
};
