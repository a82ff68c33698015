#include "transactions/GarmentFlagMgr.h"

#include "foundation/XmlFile.h"
#include "transactions/XmlChildReaders.h"

// The parser resolves the entities: a text is unescaped exactly once.
std::unique_ptr<CGarmentFlag> GarmentFlagMgrTraits::ReadRecord(const CXmlElement& element)
{
    auto record = std::make_unique<CGarmentFlag>();
    record->SetID(GetXmlChildText(element, "ID"));
    record->SetWearerNumber(static_cast<long long>(GetXmlChildDouble(element, "WearerNumber")));
    record->SetFlagID(GetXmlChildDouble(element, "FlagID"));
    record->SetRemark(GetXmlChildText(element, "Remark"));
    return record;
}
