#pragma once
// The garments to replace of one stop (see CGarmentList), stored in
// Work\GarmentsToReplace_<stop ID>_<customer ID>_<route ID>.xml.
#include "transactions/GarmentReplace.h"
#include "transactions/GarmentList.h"

class CXmlElement;

struct GarmentReplaceMgrTraits {
    static constexpr const char* kPrefix = "GarmentsToReplace_";
    static constexpr const char* kRootTag = "GarmentToReplaces";
    static std::unique_ptr<CGarmentReplace> ReadRecord(const CXmlElement& element);
    // The same garment ID and reason.
    static bool SameEntry(const CGarmentReplace& a, const CGarmentReplace& b) { return a.GetID() == b.GetID() && a.GetReason() == b.GetReason(); }
};

class CGarmentReplaceMgr : public CGarmentList<CGarmentReplace, GarmentReplaceMgrTraits> {};
