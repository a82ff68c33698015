#pragma once
// A flag that the driver puts on a single garment at a stop, with a remark.
#include <string>

class CGarmentFlag {
public:
    CGarmentFlag() = default;
    CGarmentFlag(const std::string& id, double flagId, const std::string& remark)
        : m_id(id), m_flagId(flagId), m_remark(remark)
    {
    }

    std::string GetID() const { return m_id; }
    void SetID(const std::string& id) { m_id = id; }
    double GetFlagID() const { return m_flagId; }
    void SetFlagID(double flagId) { m_flagId = flagId; }
    // Kept as entered; escaped when written.
    std::string GetRemark() const { return m_remark; }
    void SetRemark(const std::string& remark) { m_remark = remark; }
    long long GetWearerNumber() const { return m_wearerNumber; }
    void SetWearerNumber(long long number) { m_wearerNumber = number; }

    // The record's "<Garment>" element, every value escaped.
    std::string ToXml() const;

private:
    std::string m_id;
    double m_flagId = 0;
    std::string m_remark;
    // Up to the 12 digits the scan screen takes.
    long long m_wearerNumber = 0;
};
