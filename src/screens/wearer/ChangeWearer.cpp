/*
 * Builds the number-and-name line and the id from the first source that is set, so a change at
 * hand outranks the wearer picked on the list.
 */
#include "screens/wearer/ChangeWearer.h"

#include "app/document/TMateDoc.h"
#include "data/Wearer.h"
#include "foundation/TextConvert.h"
#include "transactions/Inventory.h"

ChangeWearer FindChangeWearer(const CTMateDoc& doc, const CInventory* preferred)
{
    const CInventory* change = preferred ? preferred : doc.m_pSelTrans;
    if (change)
        return {FormatDecimal(change->GetNr(), 0) + " " + change->GetFName(), change->GetWID()};
    if (const CWearer* wearer = doc.m_pCurrentWearer)
        return {FormatDecimal(wearer->GetNr(), 0) + " " + wearer->GetFamilyName(), wearer->GetId()};
    return {};
}
