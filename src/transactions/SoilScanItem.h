#pragma once
// One soiled garment scanned at a stop: its ID code and the time of the scan.
#include <string>
#include <utility>

class CSoilScanItem {
public:
    CSoilScanItem() = default;
    CSoilScanItem(std::string idCode, std::string scanTime)
        : m_idCode(std::move(idCode)), m_scanTime(std::move(scanTime))
    {
    }
    virtual ~CSoilScanItem() = default;

    std::string GetIDCode() const { return m_idCode; }
    void SetIDCode(const std::string& code) { m_idCode = code; }
    std::string GetScanTime() const { return m_scanTime; }
    void SetScanTime(const std::string& time) { m_scanTime = time; }

private:
    std::string m_idCode;
    std::string m_scanTime;
};
