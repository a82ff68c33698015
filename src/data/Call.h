#pragma once
// One recorded contact with the customer of a stop, with the reader and
// writer of its own file "Call_<call id>_<route id>.xml". The file holds a
// single <Call> element; the call id and number come from the file name and
// the stop's call reference, not from the file.
#include <cstdint>
#include <string>

class CCall {
public:
    CCall() = default;
    CCall(std::string callId, double callNumber, std::string date, int person, std::string category, int status);

    std::string GetCallId() const { return m_callId; }
    std::string GetCallDate() const { return m_date; }
    int GetPerson() const { return m_person; }
    std::string GetCategory() const { return m_category; }
    int GetStatus() const { return m_status; }
    std::string GetText() const { return m_text; }
    std::string GetFollowUpText() const { return m_followUpText; }
    double GetCallNumber() const { return m_callNumber; }
    std::string GetFolder() const { return m_folder; }

    void SetCallId(const std::string& callId) { m_callId = callId; }
    void SetCallDate(const std::string& date) { m_date = date; }
    void SetPerson(int person) { m_person = person; }
    void SetCategory(const std::string& category) { m_category = category; }
    void SetStatus(int status) { m_status = status; }
    void SetText(const std::string& text) { m_text = text; }
    void SetFollowUpText(const std::string& text) { m_followUpText = text; }
    void SetCallNumber(double number) { m_callNumber = number; }
    // The storage name; the call keeps it with a leading backslash.
    void SetFolder(const std::string& storageName);

    // The translation key of a status 1 to 4; "" for any other.
    static std::string GetStatusText(int status);

    // The prefix of a stop's call ids: the route date "yyyyMMdd", the route
    // number (4 digits, signed as the route file holds it), the stop number
    // (4) and the customer number (12), each padded with leading zeros and
    // never cut. Every call id and memo name of the stop is built on it.
    static std::string MakeCallPrefix(const std::string& routeDate, std::uint32_t routeNumber, long long stopNumber,
                                      double customerNumber);
    // The id of a new call: its stop's prefix and the call number (2).
    static std::string MakeCallId(const std::string& routeDate, std::uint32_t routeNumber, long long stopNumber,
                                  double customerNumber, double callNumber);

    // The call's file content: the single <Call> element.
    std::string ToXml() const;

    // Writes the call to "Call_" + (name, or the call's own id when name is
    // empty) + "_" + key + ".xml" in the data folder through the safe write.
    // False when the file cannot be written or its name would be unsafe.
    bool Save(const std::string& name, const std::string& key) const;

    // Reads the call's own file, looked for in Work, the data folder and
    // Export. LoadById returns 1 at once for the id the call holds already.
    // 1 read; 0 nothing read (no date, no file - reported -, empty file);
    // -1 a file that does not parse or an unsafe name.
    int LoadById(const std::string& callId, const std::string& key);
    int Load(const std::string& key);

    // "Call_<id>_<key>.xml"
    static std::string FileName(const std::string& callId, const std::string& key);
    // The three places a call file may lie, in the order they are tried.
    static std::string WorkPath(const std::string& folder, const std::string& fileName);
    static std::string DataPath(const std::string& folder, const std::string& fileName);
    static std::string ExportPath(const std::string& folder, const std::string& fileName);

private:
    std::string m_callId;
    std::string m_date;
    int m_person = 0;
    std::string m_category;
    int m_status = 0;
    std::string m_text;
    std::string m_followUpText;
    double m_callNumber = 0;
    std::string m_folder;
    // A file of this call that is there and could not be read: never
    // written over.
    std::string m_unreadablePath;
};
