#pragma once
// The delivery notes of the stop being worked on: its delivery points with
// the whole note tree below them, the product totals of all lines, and a
// list of all its notes. The tree is read from and written back to
// "DeliveryStop_<stop>_<route>.xml" in the data folder itself.
//
// The tree owns its records; the list of all notes only refers to notes the
// tree owns. The product totals are lines of their own: counting changes the
// note lines, never the totals.
#include "foundation/ObjectList.h"
#include "route/DelPoint.h"

#include <memory>
#include <string>
#include <vector>

class CXmlElement;

class CDeliveryStop {
public:
    CDeliveryStop() = default;
    CDeliveryStop(const CDeliveryStop&) = delete;
    CDeliveryStop& operator=(const CDeliveryStop&) = delete;

    // The storage name ("" for the device's own storage); kept with a
    // leading backslash.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_folder; }

    // 1 read; 0 nothing read (the same stop and route as the last Load, even
    // when that found nothing; no file; an empty file); -1 a file that does
    // not parse (logged; Save will not overwrite it until the next Load) or
    // an ID that cannot be part of a file name (logged; nothing is kept).
    int Load(const std::string& stopId, const std::string& routeId);
    // Writes the tree to the stop's file; note the order of the IDs. False,
    // and logged, when the file could not be written, an ID was refused, or
    // the file is the unreadable one the last Load found.
    bool Save(const std::string& routeId, const std::string& stopId) const;
    std::string ToXml() const;
    // name="value" and a blank; the value escaped for the file.
    static std::string FormatAttribute(const std::string& name, const std::string& value);
    // The next Load reads its file again.
    void ResetLoadedKeys();

    const ObjectList<CDelPoint>& GetDelPoints() const { return m_delPoints; }
    int GetCount() const { return static_cast<int>(m_delPoints.size()); }
    // The delivery point at the position, or null outside the list.
    CDelPoint* GetAt(int index) const;
    // Appends; the stop owns the delivery point.
    void AddDelPoint(std::unique_ptr<CDelPoint> delPoint);

    // Merges the line into the totals: one total per size, code and tube.
    void AddProductTotal(std::unique_ptr<CDelNoteLine> line);
    // Appends to the list of all notes; the note must stay owned by the tree.
    void AddNote(CDelNote* note);
    const ObjectList<CDelNoteLine>& GetProductTotals() const { return m_productTotals; }
    const std::vector<CDelNote*>& GetNotes() const { return m_notes; }

    // 1 while some delivery point is not in status 3, else 3.
    int GetStatus() const;
    bool NeedsProofOfVisit() const;
    // True when some delivery point's SBC equals the text exactly.
    bool HasScannedBarcode(const std::string& barcode) const;
    // True when a line still to be confirmed has something to pick up; the
    // walk gives up at the first delivery point, department or consumption
    // point that has nothing (left) to confirm.
    bool HasPickUpLines() const;
    // True when there are lines and every one of them is confirmed.
    bool IsConfirmed() const;
    // The DN of the only note when the tree is one branch down to one note;
    // else "".
    std::string GetSingleNoteNumber() const;
    // The first SBC that is not empty; else "".
    std::string GetScannedBarcode() const;

    // True when the stop's file with that extension opens in Work, Export
    // or Done: "DeliveryStop_..." for "bmp" (the signature), else
    // "DeliveryTransaction_...".
    bool FindStopFile(const std::string& stopId, const std::string& routeId, const std::string& extension) const;

    // "DeliveryStop_<stop>_<route>.xml"
    static std::string FileName(const std::string& stopId, const std::string& routeId);

private:
    std::string FilePath(const std::string& stopId, const std::string& routeId) const;
    void Clear();
    std::unique_ptr<CDelPoint> ReadDelPoint(const CXmlElement& element);
    std::unique_ptr<CConsPoint> ReadConsPoint(const CXmlElement& element);
    std::unique_ptr<CDelNote> ReadNote(const CXmlElement& element);

    std::string m_folder;
    std::string m_loadedRoute;
    std::string m_loadedStop;
    bool m_loaded = false;
    std::string m_unparsedPath;
    ObjectList<CDelPoint> m_delPoints;
    ObjectList<CDelNoteLine> m_productTotals;
    std::vector<CDelNote*> m_notes;
};
