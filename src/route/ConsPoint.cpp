/*
 * Owns the delivery notes of one point and treats their lines as one set: it derives a status from
 * them, lists the unconfirmed ones, fills in quantities and takes over edited lines.
 */
#include "route/ConsPoint.h"

#include <utility>

CConsPoint::CConsPoint(std::string code, std::string description, std::string instructions,
                       std::string proofOfVisit)
    : m_description(std::move(description)),
      m_code(std::move(code)),
      m_proofOfVisit(std::move(proofOfVisit)),
      m_instructions(std::move(instructions))
{
}

void CConsPoint::AddNote(std::unique_ptr<CDelNote> note)
{
    if (note)
        m_notes.push_back(std::move(note));
}

void CConsPoint::DeleteNotes()
{
    DeleteAllListItems(m_notes);
}

// Gives 2 at the first uncounted line, 3 when there are lines and all are counted, and 1 when
// there are no lines, even if notes exist.
int CConsPoint::GetStatus() const
{
    bool anyLine = false;
    for (const auto& note : m_notes) {
        for (const auto& line : note->GetLines()) {
            if (!line->IsCounted())
                return 2;
            anyLine = true;
        }
    }
    return anyLine ? 3 : 1;
}

std::optional<std::vector<CDelNoteLine*>> CConsPoint::GetUnconfirmedLines() const
{
    // No notes gives nullopt, whereas notes without an unconfirmed line give an empty list.
    if (m_notes.empty())
        return std::nullopt;
    std::vector<CDelNoteLine*> lines;
    for (const auto& note : m_notes) {
        for (const auto& line : note->GetLines()) {
            if (!line->IsConfirmed())
                lines.push_back(line.get());
        }
    }
    return lines;
}

void CConsPoint::AcceptAllQuantities()
{
    for (const auto& note : m_notes) {
        for (const auto& line : note->GetLines()) {
            // Only an empty quantity is filled, so one already entered is kept.
            if (line->GetDeliveredQty().empty())
                line->SetDeliveredQty(line->GetToDeliverQty());
            if (line->GetPickedUpQty().empty())
                line->SetPickedUpQty(line->GetToPickUpQty());
        }
    }
}

bool CConsPoint::ReplaceLine(const CDelNoteLine& line)
{
    for (const auto& note : m_notes) {
        if (note->GetNumber() != line.GetNoteNumber())
            continue;
        for (const auto& own : note->GetLines()) {
            if (own->GetLineID() == line.GetLineID()) {
                // Copying into the existing line keeps pointers from GetUnconfirmedLines pointing
                // at it.
                own->CopyFrom(line);
                return true;
            }
        }
        // The search ends with the first note of that number.
        return false;
    }
    return false;
}
