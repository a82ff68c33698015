#pragma once
// A delivery scheme: how a contract product is delivered. The same record
// serves the route's catalogue (id, code, description) and the scheme
// entries of a contract line (id, code, FQ, OQ and periods).
#include "foundation/ObjectList.h"
#include "data/DelSchemePeriod.h"

#include <memory>
#include <string>

class CDelScheme {
public:
    // Id -1, empty texts, FQ and OQ 0, no periods.
    CDelScheme() = default;
    // A catalogue entry: FQ and OQ 0, no periods.
    CDelScheme(int id, std::string code, std::string description);
    CDelScheme(const CDelScheme&) = delete;
    CDelScheme& operator=(const CDelScheme&) = delete;

    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }
    int GetFQ() const { return m_fq; }
    void SetFQ(int fq) { m_fq = fq; }
    int GetOQ() const { return m_oq; }
    void SetOQ(int oq) { m_oq = oq; }
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& description) { m_description = description; }

    // Appends a period; the scheme owns it.
    void AddPeriod(const std::string& tsd, const std::string& ted, const std::string& tr);
    const ObjectList<CDelSchemePeriod>& GetPeriods() const { return m_periods; }
    // Deletes the scheme's periods and takes over the given ones in order.
    void SetPeriods(ObjectList<CDelSchemePeriod> periods);

private:
    int m_id = -1;
    std::string m_code;
    int m_fq = 0;
    int m_oq = 0;
    ObjectList<CDelSchemePeriod> m_periods;
    std::string m_description;
};
