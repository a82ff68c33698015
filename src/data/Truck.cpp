/*
 * Gives the shared record loader the truck file's rule and a reader that returns null for a node
 * without an ID.
 */
#include "data/Truck.h"

const ListFileRule CTruckMgr::kFile{"Trucks", false, KeyInName::Never, LoadSkip::Never};

int CTruckMgr::Load()
{
    return LoadRecords(kFile, 0, "", [](const CXmlElement& element) -> std::unique_ptr<CTruck> {
        std::string id = AttrUnescaped(element, "ID");
        if (element.IsNull() || id.empty())
            return nullptr;
        return std::make_unique<CTruck>(std::move(id));
    });
}
