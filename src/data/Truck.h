#pragma once
// A truck, and the list of trucks from "Trucks.xml" in file order: one child
// element of the document element per truck, its ID in the attribute "ID"
// (<Trucks><Truck ID="T-7"/>...</Trucks>). The file has no key and is read
// again at every Load.
#include "data/RecordList.h"

#include <memory>
#include <string>
#include <utility>

class CTruck {
public:
    CTruck() = default;
    explicit CTruck(std::string id) : m_id(std::move(id)) {}

    std::string GetId() const { return m_id; }

private:
    std::string m_id;
};

class CTruckMgr : public CRecordList<CTruck> {
public:
    // 1 read, 0 no file or an empty file, -1 a file that does not parse.
    // Entries that are not elements, or have no ID, are left out.
    int Load();

    // Appends; the list owns the truck.
    void AddTruck(std::unique_ptr<CTruck> truck) { Append(std::move(truck)); }

    static const ListFileRule kFile;
};
