/*
 * Builds the path of a stop's list file; an empty result means that the stop or route ID was
 * refused, so callers test for it before reading or writing.
 */
#include "transactions/GarmentListKey.h"

#include "foundation/DataFolder.h"
#include "foundation/TextConvert.h"
#include "transactions/TransactionFiles.h"

std::string GarmentListPath(const std::string& root, const char* prefix, const GarmentListKey& key)
{
    if (!CheckTransactionId(root, key.stopId, std::string("stop ID of ") + prefix) ||
        !CheckTransactionId(root, key.routeId, std::string("route ID of ") + prefix))
        return "";
    // Prefix "GarmentFlags_", stop 12, customer 345 and route 7 give GarmentFlags_12_345_7.xml.
    return WorkFolderPath(root) + prefix + key.stopId + "_" + FormatDecimal(key.customerId, 0) + "_" + key.routeId +
           ".xml";
}
