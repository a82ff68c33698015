#pragma once
// One product line of a delivery note: what is to be delivered and picked
// up, what the driver counted (LDQ, LPQ; empty until counted) and whether
// the line is confirmed (CNF "2"). Every field is text, kept as the file
// gives it.
#include <string>

class CDelNoteLine {
public:
    CDelNoteLine() = default;
    // The only way to give a line its note number.
    explicit CDelNoteLine(std::string noteNumber);

    std::string GetLineID() const { return m_lineId; }
    void SetLineID(const std::string& value) { m_lineId = value; }
    std::string GetDescription() const { return m_description; }
    void SetDescription(const std::string& value) { m_description = value; }
    std::string GetCode() const { return m_code; }
    void SetCode(const std::string& value) { m_code = value; }
    std::string GetSize() const { return m_size; }
    void SetSize(const std::string& value) { m_size = value; }
    std::string GetLF() const { return m_lf; }
    void SetLF(const std::string& value) { m_lf = value; }
    std::string GetNoteNumber() const { return m_noteNumber; }
    std::string GetOG() const { return m_og; }
    void SetOG(const std::string& value) { m_og = value; }
    std::string GetToPickUpQty() const { return m_toPickUp; }
    void SetToPickUpQty(const std::string& value) { m_toPickUp = value; }
    std::string GetToDeliverQty() const { return m_toDeliver; }
    void SetToDeliverQty(const std::string& value) { m_toDeliver = value; }
    std::string GetTube() const { return m_tube; }
    void SetTube(const std::string& value) { m_tube = value; }
    std::string GetFrequency() const { return m_frequency; }
    void SetFrequency(const std::string& value) { m_frequency = value; }
    std::string GetLP() const { return m_lp; }
    void SetLP(const std::string& value) { m_lp = value; }
    std::string GetPickedUpQty() const { return m_pickedUp; }
    void SetPickedUpQty(const std::string& value) { m_pickedUp = value; }
    std::string GetDeliveredQty() const { return m_delivered; }
    void SetDeliveredQty(const std::string& value) { m_delivered = value; }
    std::string GetConfirmed() const { return m_confirmed; }
    void SetConfirmed(const std::string& value) { m_confirmed = value; }

    // Counted once the driver has entered a delivered or a picked-up
    // quantity (an entered 0 counts).
    bool IsCounted() const { return !m_delivered.empty() || !m_pickedUp.empty(); }
    // Only "2" confirms; "02", " 2" and "" do not.
    bool IsConfirmed() const { return m_confirmed == "2"; }

    // Every field of the other line but the note number.
    void CopyFrom(const CDelNoteLine& other);

private:
    std::string m_lineId;
    std::string m_description;
    std::string m_code;
    std::string m_size;
    std::string m_lf;
    std::string m_noteNumber;
    std::string m_og;
    std::string m_toPickUp;
    std::string m_toDeliver;
    std::string m_tube;
    std::string m_frequency;
    std::string m_lp;
    std::string m_pickedUp;
    std::string m_delivered;
    std::string m_confirmed;
};
