/*
 * Builds a line and copies another line's fields into it.
 */
#include "route/DelNoteLine.h"

#include <utility>

CDelNoteLine::CDelNoteLine(std::string noteNumber) : m_noteNumber(std::move(noteNumber)) {}

void CDelNoteLine::CopyFrom(const CDelNoteLine& other)
{
    if (&other == this)
        return;
    // Set aside because the assignment overwrites it too.
    const std::string noteNumber = std::move(m_noteNumber);
    *this = other;
    m_noteNumber = noteNumber;
}
