/*
 * Builds a note and appends its lines; null lines are dropped.
 */
#include "route/DelNote.h"

#include <utility>

CDelNote::CDelNote(std::string number) : m_number(std::move(number)) {}

void CDelNote::AddLine(std::unique_ptr<CDelNoteLine> line)
{
    if (line)
        m_lines.push_back(std::move(line));
}
