#pragma once
// Every keyed list of master data behind one small interface, so that the
// file-name and load-sequence tables can run the same steps on all of them.
#include "data/AdjReasonMgr.h"
#include "data/CleanCountMgr.h"
#include "data/ContactCategory.h"
#include "data/Department.h"
#include "data/EmblemTmp.h"
#include "data/FinishingMethod.h"
#include "data/Flag.h"
#include "data/FlatProdGroupMgr.h"
#include "data/Frequency.h"
#include "data/Function.h"
#include "data/Locker.h"
#include "data/ProdPerCustMgr.h"
#include "data/ProductMgr.h"

#include <functional>
#include <string>

struct ListAdapter {
    std::function<void(const std::string&)> setFolder;
    std::function<int(double customer, const std::string& key)> load;
    std::function<int()> count;
    std::function<const void*()> first;
    std::function<void()> resetLoadedKey;
};

enum class ListKind {
    AdjReasons,
    CleanCounts,
    ContactCategories,
    Departments,
    EmblemTemplates,
    Functions,
    Lockers,
    FinishingMethods,
    Flags,
    Frequencies,
    FlatGoods,
    Products,
    CustomerProducts,
};

const char* KindName(ListKind kind);
// Built in ListAdapters.cpp: the thirteen adapters' std::function glue is
// compiled once there instead of in every test file that uses a list.
ListAdapter MakeList(ListKind kind);

// One record that every list keeps (a locker needs its locker number).
inline const char* kOneRecord = "<R><E L=\"1\" ID=\"1\"/></R>";
