#pragma once
// A consumption point of a department: where the goods are used. It owns
// its delivery notes in file order and answers how far its lines are
// counted.
#include "foundation/ObjectList.h"
#include "route/DelNote.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CConsPoint {
public:
    // No notes, no department code.
    CConsPoint(std::string code, std::string description, std::string instructions, std::string proofOfVisit);
    CConsPoint(const CConsPoint&) = delete;
    CConsPoint& operator=(const CConsPoint&) = delete;

    // "-" means no description of its own.
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& value) { m_description = value; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& value) { m_code = value; }
    // Not empty: a proof of visit is wanted here.
    std::string GetProofOfVisit() const { return m_proofOfVisit; }
    void SetProofOfVisit(const std::string& value) { m_proofOfVisit = value; }
    std::string GetInstructions() const { return m_instructions; }
    void SetInstructions(const std::string& value) { m_instructions = value; }
    // The code of the department it was last found in by
    // CDelPoint::GetConsPointAt; not in the file.
    std::string GetDeptCode() const { return m_deptCode; }
    void SetDeptCode(const std::string& value) { m_deptCode = value; }

    const ObjectList<CDelNote>& GetNotes() const { return m_notes; }
    // Appends; the consumption point owns the note.
    void AddNote(std::unique_ptr<CDelNote> note);
    void DeleteNotes();

    // 1 no lines at all, 2 some line not counted, 3 every line counted.
    int GetStatus() const;
    // The lines whose CNF is not "2", note by note and line by line; none
    // when there are no notes. The lines stay owned by their notes.
    std::optional<std::vector<CDelNoteLine*>> GetUnconfirmedLines() const;
    // Gives every line with an empty LDQ its DQ and with an empty LPQ its
    // PQ; counted values stay.
    void AcceptAllQuantities();
    // Puts the values of the line into the line with the same LI in the
    // first note with the line's note number. The lines stay where they are,
    // so pointers into the tree stay valid. False when there is no such
    // line (nothing changes).
    bool ReplaceLine(const CDelNoteLine& line);

private:
    std::string m_description;
    std::string m_code;
    std::string m_proofOfVisit;
    std::string m_instructions;
    ObjectList<CDelNote> m_notes;
    std::string m_deptCode;
};
