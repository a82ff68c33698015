#pragma once
// The safety checks of one route, read from and written to the route's
// safety file "Safety_<route id>.xml" in the data folder, with its copy in
// the export folder for the upload. The document owns one list for the
// whole run; the screens tick the marks in memory and Save writes them.
//
// The file is one line: <SafetyChecks RouteID="..."> with one SafCk element
// per item and no XML declaration, in the device's code page.
#include "foundation/ObjectList.h"
#include "foundation/XmlElement.h"
#include "route/SafetyCheck.h"

#include <string>

class CSafetyCheckMgr {
public:
    CSafetyCheckMgr() = default;
    ~CSafetyCheckMgr();
    CSafetyCheckMgr(const CSafetyCheckMgr&) = delete;
    CSafetyCheckMgr& operator=(const CSafetyCheckMgr&) = delete;

    // The storage name; kept with a leading backslash ("" stays "").
    void SetRoot(const std::string& storageName);
    std::string GetRoot() const { return m_root; }
    // The truck chosen in the truck selection; never written to a file.
    void SetTruckId(const std::string& id) { m_truckId = id; }
    std::string GetTruckId() const { return m_truckId; }
    std::string GetLoadedRouteId() const { return m_loadedRouteId; }

    // Fills the list from the route's file, or from its export copy when the
    // file is missing or empty. False, nothing read, when the route is the
    // one loaded already (the marks ticked in memory stay) and when neither
    // file has text; true when a file was read. A file that cannot be read
    // or does not parse (cut short) gives false with an empty list and is
    // kept: Save refuses to write over it. A route id that cannot name a
    // file is refused (logged): false with an empty list.
    bool Load(const std::string& routeId);
    // Writes the list as the route's file and replaces the export copy with
    // it, both through the safe write, so that the upload takes the last
    // state. False, and logged, when either write failed.
    bool Save(const std::string& routeId);
    std::string ToXml(const std::string& routeId) const;

    // False as soon as one item has neither mark; true for an empty list.
    bool AllChecked() const;
    // True from a Save that failed until one succeeds or the list is read
    // again: answers only memory holds do not make the check done.
    bool HasUnsavedAnswers() const { return m_unsaved; }
    CSafetyCheck* FindByDescription(const std::string& des) const;
    CSafetyCheck* FindByCode(const std::string& code) const;

    int GetCount() const { return static_cast<int>(m_checks.size()); }
    bool IsEmpty() const { return m_checks.empty(); }
    // The item at the position, or null outside the list.
    CSafetyCheck* GetAt(int index) const;
    void Add(std::unique_ptr<CSafetyCheck> check);
    void DeleteAt(int index);
    void DeleteAll();

    static std::string FileName(const std::string& routeId);

private:
    std::string DataPath(const std::string& routeId) const;
    std::string ExportPath(const std::string& routeId) const;
    void ReadChecks(const CXmlElement& root);

    ObjectList<CSafetyCheck> m_checks;
    std::string m_root;
    std::string m_truckId;
    std::string m_loadedRouteId;
    // A safety file of the loaded route that is there and could not be read:
    // neither copy is written while it stands.
    std::string m_unreadablePath;
    bool m_unsaved = false;
};
