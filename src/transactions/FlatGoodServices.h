#pragma once
// The driver's changes to the customer's flat-goods services: each one is
// written at once with the whole list, and one that did not reach the file
// is undone, so that the list the screens show is the list on file.
#include <memory>
#include <string>

class CFlatGoodTrans;
class CFlatGoodTransMgr;

enum class ServiceChange { Saved, NoRecord, SameProductAndFrequency, BadQuantity, WriteFailed };

constexpr int kMinServiceQuantity = 1;
constexpr int kMaxServiceQuantity = 99999;

// Deletes the record at the position (NoRecord, nothing written, for a
// position outside the list, -1 included).
ServiceChange DeleteFlatGoodService(CFlatGoodTransMgr& services, int position, double customerId, int decimals);

// Appends the record unless the list has one with the same product and
// frequency, or its quantity is outside 1..99999.
ServiceChange AddFlatGoodService(CFlatGoodTransMgr& services, std::unique_ptr<CFlatGoodTrans> record,
                                 double customerId, int decimals);
