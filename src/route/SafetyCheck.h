#pragma once
// One item of a route's vehicle safety check: a code, the description the
// driver sees, and two marks, checked OK and needs maintenance ('Y' or 'N';
// any other character read from the file is kept as read).
#include <string>

class CSafetyCheck {
public:
    std::string GetDes() const { return m_des; }
    void SetDes(const std::string& des) { m_des = des; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& code) { m_code = code; }
    char GetOk() const { return m_ok; }
    void SetOk(char ok) { m_ok = ok; }
    char GetNM() const { return m_nm; }
    void SetNM(char nm) { m_nm = nm; }

    // Neither mark set: the pair 'N'/'N' is the only open state.
    bool IsOpen() const { return m_ok == 'N' && m_nm == 'N'; }

    // The item's SafCk element of the safety file.
    std::string ToXml() const;

private:
    std::string m_des;
    std::string m_code;
    char m_ok = 0;
    char m_nm = 0;
};
