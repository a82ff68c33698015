/*
 * Wraps thirteen unlike list classes in the same five closures, so that one test loop can drive
 * whichever is asked for. MakeList picks the class for a ListKind and hands Adapt a lambda that
 * forwards just the arguments this class's Load takes; Adapt creates the list and binds the
 * closures to it. KindName gives the text for test traces. A new kind needs a case in both
 * switches, or it ends up as "?" and as an adapter with nothing in it.
 */
#include "ListAdapters.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// The closures share one list through the shared_ptr: it lives until the last of them is gone, and
// a copied ListAdapter still works on the same list and the same loaded key. Callers name Mgr
// explicitly, since it cannot be deduced from a lambda passed for the std::function.
template <class Mgr>
ListAdapter Adapt(std::function<int(Mgr&, double, const std::string&)> load)
{
    auto list = std::make_shared<Mgr>();
    return {[list](const std::string& storage) { list->SetFolder(storage); },
            [list, load](double customer, const std::string& key) { return load(*list, customer, key); },
            [list] { return list->GetCount(); },
            [list]() -> const void* { return list->GetAt(0); },
            [list] { list->ResetLoadedKey(); }};
}

} // namespace

const char* KindName(ListKind kind)
{
    switch (kind) {
    case ListKind::AdjReasons: return "AdjReasons";
    case ListKind::CleanCounts: return "CleanCounts";
    case ListKind::ContactCategories: return "ContactCategories";
    case ListKind::Departments: return "Departments";
    case ListKind::EmblemTemplates: return "EmblemTemplates";
    case ListKind::Functions: return "Functions";
    case ListKind::Lockers: return "Lockers";
    case ListKind::FinishingMethods: return "FinishingMethods";
    case ListKind::Flags: return "Flags";
    case ListKind::Frequencies: return "Frequencies";
    case ListKind::FlatGoods: return "FlatGoods";
    case ListKind::Products: return "Products";
    case ListKind::CustomerProducts: return "CustomerProducts";
    }
    return "?";
}

ListAdapter MakeList(ListKind kind)
{
    // Customer and key arrive for every kind and are dropped here where a list has no use for
    // them: CleanCounts takes the customer alone, Flags the key alone, Frequencies and FlatGoods
    // neither.
    switch (kind) {
    case ListKind::AdjReasons:
        return Adapt<CAdjReasonMgr>([](auto& l, double, const std::string& k) { return l.Load(k); });
    case ListKind::CleanCounts:
        return Adapt<CCleanCountMgr>([](auto& l, double c, const std::string&) { return l.Load(c); });
    case ListKind::ContactCategories:
        return Adapt<CContactCategoryMgr>([](auto& l, double, const std::string& k) { return l.Load(k); });
    case ListKind::Departments:
        return Adapt<CDepartmentMgr>([](auto& l, double c, const std::string& k) { return l.Load(c, k); });
    case ListKind::EmblemTemplates:
        return Adapt<CEmblemTmpMgr>([](auto& l, double c, const std::string& k) { return l.Load(c, k); });
    case ListKind::Functions:
        return Adapt<CFunctionMgr>([](auto& l, double c, const std::string& k) { return l.Load(c, k); });
    case ListKind::Lockers:
        return Adapt<CLockerMgr>([](auto& l, double c, const std::string& k) { return l.Load(c, k); });
    case ListKind::FinishingMethods:
        return Adapt<CFinishingMethodMgr>([](auto& l, double, const std::string& k) { return l.Load(k); });
    case ListKind::Flags:
        return Adapt<CFlagMgr>([](auto& l, double, const std::string& k) { return l.Load(k); });
    case ListKind::Frequencies:
        return Adapt<CFrequencyMgr>([](auto& l, double, const std::string&) { return l.Load(); });
    case ListKind::FlatGoods:
        return Adapt<CFlatProdGroupMgr>([](auto& l, double, const std::string&) { return l.Load(); });
    case ListKind::Products:
        return Adapt<CProductMgr>([](auto& l, double, const std::string& k) { return l.Load(k); });
    case ListKind::CustomerProducts:
        return Adapt<CProdPerCustMgr>([](auto& l, double c, const std::string& k) { return l.Load(c, k); });
    }
    // The functions in this adapter are unset; calling one throws std::bad_function_call.
    return {};
}
