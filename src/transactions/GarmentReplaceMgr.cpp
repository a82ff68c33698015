#include "transactions/GarmentReplaceMgr.h"

#include "foundation/XmlFile.h"
#include "transactions/XmlChildReaders.h"

// The parser resolves the entities: a text is unescaped exactly once.
std::unique_ptr<CGarmentReplace> GarmentReplaceMgrTraits::ReadRecord(const CXmlElement& element)
{
    auto record = std::make_unique<CGarmentReplace>();
    record->SetID(GetXmlChildText(element, "ID"));
    record->SetWearerNumber(static_cast<long long>(GetXmlChildDouble(element, "WearerNumber")));
    record->SetReason(GetXmlChildText(element, "Reason"));
    record->SetRef(GetXmlChildText(element, "Ref"));
    return record;
}
