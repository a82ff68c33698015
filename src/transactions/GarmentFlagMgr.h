#pragma once
// The garment flags of one stop (see CGarmentList), stored in
// Work\GarmentFlags_<stop ID>_<customer ID>_<route ID>.xml.
#include "transactions/GarmentFlag.h"
#include "transactions/GarmentList.h"

class CXmlElement;

struct GarmentFlagMgrTraits {
    static constexpr const char* kPrefix = "GarmentFlags_";
    static constexpr const char* kRootTag = "GarmentFlags";
    static std::unique_ptr<CGarmentFlag> ReadRecord(const CXmlElement& element);
    // The same garment ID and flag ID.
    static bool SameEntry(const CGarmentFlag& a, const CGarmentFlag& b) { return a.GetID() == b.GetID() && a.GetFlagID() == b.GetFlagID(); }
};

class CGarmentFlagMgr : public CGarmentList<CGarmentFlag, GarmentFlagMgrTraits> {};
