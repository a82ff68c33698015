#pragma once
// A single garment that the driver asks to be replaced, with the reason code
// and a reference.
#include <string>

class CGarmentReplace {
public:
    CGarmentReplace() = default;

    std::string GetID() const { return m_id; }
    void SetID(const std::string& id) { m_id = id; }
    std::string GetReason() const { return m_reason; }
    void SetReason(const std::string& reason) { m_reason = reason; }
    std::string GetRef() const { return m_ref; }
    void SetRef(const std::string& ref) { m_ref = ref; }
    long long GetWearerNumber() const { return m_wearerNumber; }
    void SetWearerNumber(long long number) { m_wearerNumber = number; }

    // The record's "<Garment>" element, every value escaped.
    std::string ToXml() const;

private:
    std::string m_id;
    std::string m_reason;
    std::string m_ref;
    // Up to the 12 digits the scan screen takes.
    long long m_wearerNumber = 0;
};
