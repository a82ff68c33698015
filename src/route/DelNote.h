#pragma once
// A delivery note of a consumption point, owning its lines in file order.
// OG is the kind of note ("13": its quantities cannot be changed).
#include "foundation/ObjectList.h"
#include "route/DelNoteLine.h"

#include <memory>
#include <string>

class CDelNote {
public:
    CDelNote() = default;
    explicit CDelNote(std::string number);
    CDelNote(const CDelNote&) = delete;
    CDelNote& operator=(const CDelNote&) = delete;

    std::string GetNumber() const { return m_number; }
    void SetNumber(const std::string& number) { m_number = number; }
    std::string GetOG() const { return m_og; }
    void SetOG(const std::string& og) { m_og = og; }

    const ObjectList<CDelNoteLine>& GetLines() const { return m_lines; }
    // Appends; the note owns the line.
    void AddLine(std::unique_ptr<CDelNoteLine> line);

private:
    std::string m_number;
    ObjectList<CDelNoteLine> m_lines;
    std::string m_og;
};
