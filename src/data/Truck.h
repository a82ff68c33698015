#pragma once
// A truck and the document's list of trucks, in the order they were added.
// Nothing on the device reads or writes a truck file, so the list has no
// loader and stays as the program fills it (empty unless something adds).
#include "foundation/ObjectList.h"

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

class CTruckMgr {
public:
    int GetCount() const { return static_cast<int>(m_trucks.size()); }
    // The truck at the position, or null outside the list.
    CTruck* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_trucks[static_cast<std::size_t>(index)].get() : nullptr;
    }
    auto begin() const { return m_trucks.begin(); }
    auto end() const { return m_trucks.end(); }

    // Appends; the list owns the truck.
    void AddTruck(std::unique_ptr<CTruck> truck) { m_trucks.push_back(std::move(truck)); }

private:
    ObjectList<CTruck> m_trucks;
};
