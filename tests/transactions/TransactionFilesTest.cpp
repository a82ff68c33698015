// A transaction file that cannot be taken as it is (cut short, empty, or no
// regular file in its place) holds records that no other file has: each
// list keeps it as it is, reads nothing behind it, refuses to write over it
// and names it in the failure the driver is told; once the file is whole
// again the list reads and writes it as usual.
#include "TransactionGoldenFixture.h"

#include "data/ListFile.h"
#include "platform/DeviceFile.h"
#include "support/NonRegularFiles.h"
#include "transactions/ContractTransactionMgr.h"
#include "transactions/DeliveryTransactionMgr.h"
#include "transactions/FlatGoodTransMgr.h"
#include "transactions/GarmentFlagMgr.h"
#include "transactions/GarmentReplaceMgr.h"
#include "transactions/InventoryMgr.h"
#include "transactions/RouteTransactionMgr.h"
#include "transactions/StopTransactionMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace {

// One list of a family, as its screens use it: a fresh list's Load of the
// file, the records it holds, and one record more written to the file.
struct ListUnderTest {
    // Creates the list anew and returns its load result, one of the load_result values that the
    // tests compare. It has to be called before record, because until then no list exists.
    std::function<int()> load;
    // Gives 0 before the first load instead of touching a list that does not exist yet.
    std::function<int()> count;
    // Adds to the list that the last load created, so what that load found decides whether the
    // write may go ahead. True means the record was written.
    std::function<bool()> record;
};

// The list lives as long as the three calls; each load starts a new one.
template <class List>
struct Held {
    // Null until the first load; each further load destroys the previous list and puts an empty
    // one here.
    std::unique_ptr<List> list;
};

// Only List has to be named by the caller; the types of the two lambdas are deduced. Load receives
// the new list and returns its result, Record receives the same list and returns whether the write
// succeeded.
template <class List, class Load, class Record>
ListUnderTest Make(Load load, Record record)
{
    // The three lambdas each hold a share of this one object, so they act on the same list even
    // after the ListUnderTest is copied or returned. std::function needs copyable lambdas, which a
    // captured unique_ptr would prevent.
    auto held = std::make_shared<Held<List>>();
    return {[held, load] {
                held->list = std::make_unique<List>();
                return load(*held->list);
            },
            [held] { return held->list ? held->list->GetCount() : 0; },
            [held, record] { return record(*held->list); }};
}

// AddTransaction adds the record and writes the file in one call, so no Save follows as in the
// other families. The file name turns the key around: Load("5001", 12) belongs to
// StopTransaction_12_5001.xml.
ListUnderTest StopTransactions()
{
    return Make<CStopTransactionMgr>(
        [](CStopTransactionMgr& list) {
            list.SetRoot("");
            return list.Load("5001", 12);
        },
        [](CStopTransactionMgr& list) {
            return list.AddTransaction("3", "5001", "12", "10:05", "7", "", "", "", "", -1, "", "", "", "", "", "",
                                       "", "", "", "", "", "", "", nullptr, nullptr);
        });
}

// SetLine changes the list in memory, and Save with the same key as Load writes it, to
// DeliveryTransaction_17_1234.xml.
ListUnderTest DeliveryTransactions()
{
    return Make<CDeliveryTransactionMgr>(
        [](CDeliveryTransactionMgr& list) {
            list.SetRoot("");
            return list.Load("1234", "17");
        },
        [](CDeliveryTransactionMgr& list) {
            list.SetLine("501", "9001", "W1", "2", "1");
            return list.Save("1234", "17");
        });
}

// AddOrUpdate is an argument of Replace and therefore runs first; its result is what Replace
// receives. The file is written only by the Save after it.
ListUnderTest RouteTransactions()
{
    return Make<CRouteTransactionMgr>(
        [](CRouteTransactionMgr& list) {
            list.SetRoot("");
            return list.Load("1234");
        },
        [](CRouteTransactionMgr& list) {
            CRouteTransaction start;
            start.SetID("1");
            start.SetRouteID("1234");
            start.SetStartTime("20240305071500");
            start.SetStartMileage(45210);
            list.Replace("1", "1234", list.AddOrUpdate(start));
            return list.Save("1234");
        });
}

// The argument orders differ: Load and Save take 12 before "7", while SetIDs takes 7 before 12.
// All three must mean the same key, which gives Transaction_12_5001_7.xml.
ListUnderTest ContractChanges()
{
    return Make<CContractTransactionMgr>(
        [](CContractTransactionMgr& list) {
            list.SetFolder("");
            return list.Load(5001, 12, "7");
        },
        [](CContractTransactionMgr& list) {
            auto change = std::make_unique<CContractTransaction>();
            change->SetIDs(5001, 7, 12, 400, 1, 1, 90);
            list.Add(std::move(change));
            return list.Save(5001, 12, "7");
        });
}

// The file is named by 4711 alone, the one argument of Load; the 2 that Save takes as well is not
// part of the name. It lies directly in KELXmlV2, not in Work.
ListUnderTest FlatGoods()
{
    return Make<CFlatGoodTransMgr>(
        [](CFlatGoodTransMgr& list) {
            list.SetFolder("");
            return list.Load(4711);
        },
        [](CFlatGoodTransMgr& list) {
            auto order = std::make_unique<CFlatGoodTrans>();
            order->SetProdcode("T100");
            order->SetFreqcode("W1");
            order->SetQty(3);
            order->SetPrice(12.5);
            list.Add(std::move(order));
            return list.Save(4711, 2);
        });
}

// The last argument comes first in the file name: (2045, "3", "17") gives
// GarmentFlags_17_2045_3.xml. The garments to replace and the inventory changes are keyed the same
// way.
ListUnderTest GarmentFlags()
{
    return Make<CGarmentFlagMgr>(
        [](CGarmentFlagMgr& list) {
            list.SetFolder("");
            return list.Load(2045, "3", "17");
        },
        [](CGarmentFlagMgr& list) {
            list.Add(std::make_unique<CGarmentFlag>("A1", 3, "torn"));
            return list.Save(2045, "3", "17");
        });
}

ListUnderTest GarmentsToReplace()
{
    return Make<CGarmentReplaceMgr>(
        [](CGarmentReplaceMgr& list) {
            list.SetFolder("");
            return list.Load(2045, "3", "17");
        },
        [](CGarmentReplaceMgr& list) {
            auto garment = std::make_unique<CGarmentReplace>();
            garment->SetID("B2");
            garment->SetReason("R1");
            list.Add(std::move(garment));
            return list.Save(2045, "3", "17");
        });
}

// Save takes one argument more than Load, the 2 in second place, which equals the code set on the
// record. It does not appear in the file name.
ListUnderTest InventoryChanges()
{
    return Make<CInventoryMgr>(
        [](CInventoryMgr& list) {
            list.SetFolder("");
            return list.Load(2045, "3", "17");
        },
        [](CInventoryMgr& list) {
            auto change = std::make_unique<CInventory>();
            change->SetCode(2);
            change->SetWID("W1");
            list.Add(std::move(change));
            return list.Save(2045, 2, "3", "17");
        });
}

struct Family {
    const char* name;
    std::string file;  // under KELXmlV2, where the damage lies
    // A factory and not a finished list, so that every case, and the reading after the repair,
    // starts with a list that remembers nothing of an earlier load.
    std::function<ListUnderTest()> make;
};

// What stands in the file's place: the whole file cut to nothing or to its
// first half, or something that is no file.
enum class Cut { ToNothing, ToHalf };
using Damage = std::variant<Cut, NonFile>;

// Text for the trace of a failing case. The leading :: selects the global NameOf for a NonFile,
// since a NonFile also converts to Damage, the parameter of this function.
std::string NameOf(const Damage& damage)
{
    if (const auto* kind = std::get_if<NonFile>(&damage))
        return ::NameOf(*kind);
    return std::get<Cut>(damage) == Cut::ToNothing ? "an empty file" : "a file cut short";
}

// Turns a path of the test into the form in which a failure names its file:
// "Work/GarmentFlags_17_2045_3.xml" becomes "\KELXmlV2\Work\GarmentFlags_17_2045_3.xml".
std::string DevicePathOf(const std::string& relative)
{
    std::string device = "\\KELXmlV2\\" + relative;
    for (char& c : device) {
        if (c == '/')
            c = '\\';
    }
    return device;
}

class DamagedTransactionFileTest : public TransactionGoldenFixture {
protected:
    // The cases of a loop share one fixture and one data folder, so each has to clear away what
    // the one before left, or its files would be loaded and listed too.
    void StartAfresh() const
    {
        std::filesystem::remove_all(Host("KELXmlV2"));
        for (const char* folder : {"KELXmlV2/Work", "KELXmlV2/Export", "KELXmlV2/Log"})
            std::filesystem::create_directories(Host(folder));
    }

    // The family's file with one record, as its list wrote it, moved to
    // where the family's case puts it; its bytes.
    std::string WholeFile(const Family& family) const
    {
        // Needs an empty data folder: the load must find nothing, and it must come before record
        // because it creates the list. The checks are EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        ListUnderTest list = family.make();
        EXPECT_EQ(list.load(), load_result::kNothing);
        EXPECT_TRUE(list.record());
        const std::string name = std::filesystem::path(family.file).filename().string();
        // The lists write their new records to Work even where the case is about Export.
        // Export/RouteTransaction_1234.xml is thus written as Work/RouteTransaction_1234.xml and
        // then moved; the other files already lie where they belong.
        const std::string written = family.file.starts_with("Export/") ? "Work/" + name : family.file;
        if (written != family.file)
            std::filesystem::rename(Host("KELXmlV2/" + written), Host("KELXmlV2/" + family.file));
        return Bytes(family.file);
    }

    // Every file and folder entry of the data folder, Work and Export, but
    // the three subfolders themselves.
    std::set<std::string> Entries() const
    {
        std::set<std::string> entries;
        for (const char* folder : {"", "Work/", "Export/"}) {
            for (const auto& entry : std::filesystem::directory_iterator(Host(std::string("KELXmlV2/") + folder))) {
                const std::string name = entry.path().filename().string();
                // The folder string is empty only for the data folder itself, so the three names
                // are skipped there and nowhere else. What lies inside Log is not listed, as
                // logging may add to it.
                if (*folder || (name != "Work" && name != "Export" && name != "Log"))
                    entries.insert(folder + name);
            }
        }
        return entries;
    }
};

// The three families with an Export row use the same factory for both rows: one list has to notice
// damage in either folder.
const Family kFamilies[] = {
    {"stop transactions in Work", "Work/StopTransaction_12_5001.xml", StopTransactions},
    {"stop transactions in Export", "Export/StopTransaction_12_5001.xml", StopTransactions},
    {"delivery transactions in Work", "Work/DeliveryTransaction_17_1234.xml", DeliveryTransactions},
    {"delivery transactions in Export", "Export/DeliveryTransaction_17_1234.xml", DeliveryTransactions},
    {"route transactions in Work", "Work/RouteTransaction_1234.xml", RouteTransactions},
    {"route transactions in Export", "Export/RouteTransaction_1234.xml", RouteTransactions},
    {"contract changes", "Work/Transaction_12_5001_7.xml", ContractChanges},
    {"flat-goods orders", "FlatGoodTransactions_4711.xml", FlatGoods},
    {"garment flags", "Work/GarmentFlags_17_2045_3.xml", GarmentFlags},
    {"garments to replace", "Work/GarmentsToReplace_17_2045_3.xml", GarmentsToReplace},
    {"inventory changes", "Work/InventoryTransaction_17_2045_3.xml", InventoryChanges},
};

TEST_F(DamagedTransactionFileTest, IsKeptToldAndNeverWrittenOverInEveryFamily)
{
    for (const Family& family : kFamilies) {
        const std::filesystem::path host = Host("KELXmlV2/" + family.file);
        // Two cuts and four kinds of non-file, tried on each of the eleven families, make 66
        // cases.
        for (const Damage& damage : {Damage(Cut::ToNothing), Damage(Cut::ToHalf), Damage(NonFile::Folder),
                                     Damage(NonFile::Pipe), Damage(NonFile::Socket), Damage(NonFile::Device)}) {
            SCOPED_TRACE(std::string(family.name) + ", " + NameOf(damage));
            StartAfresh();
            const std::string whole = WholeFile(family);
            // An empty file would make both cuts equal to the whole, and the case would prove
            // nothing.
            ASSERT_FALSE(whole.empty());
            std::string left;
            if (const auto* kind = std::get_if<NonFile>(&damage)) {
                std::filesystem::remove(host);
                PlaceNonFile(*kind, host);
            } else {
                // Half is rounded down: of 301 bytes the first 150 stay, so the closing root tag
                // is lost.
                left = whole.substr(0, std::get<Cut>(damage) == Cut::ToNothing ? 0 : whole.size() / 2);
                Put(family.file, left);
            }

            ListUnderTest list = family.make();
            // Starts as the opposite of the expected result, so a load that never finishes cannot
            // pass for a failed one.
            int loaded = load_result::kRead;
            // Opening a pipe can block until its other end is opened, so the load runs under a
            // helper that knows the path.
            ExpectReturnsDespitePipe(host, [&] { loaded = list.load(); });
            EXPECT_EQ(loaded, load_result::kFailed);
            EXPECT_EQ(list.count(), 0) << "nothing behind it is taken for it";
            EXPECT_NE(LogText().find(std::filesystem::path(family.file).filename().string()), std::string::npos);

            // The load has failed already; clearing its failure makes sure that the one read below
            // comes from the refused write.
            DeviceFile::ClearLastFailure();
            EXPECT_FALSE(list.record());
            const FileResult told = DeviceFile::LastFailure();
            EXPECT_FALSE(told.ok);
            EXPECT_EQ(told.WhatWentWrong(), FileResult::Reason::FileUnreadable);
            EXPECT_EQ(told.file, DevicePathOf(family.file));

            if (const auto* kind = std::get_if<NonFile>(&damage))
                EXPECT_TRUE(StillThere(*kind, host));
            else
                EXPECT_EQ(Bytes(family.file), left);
            // For an Export family this also shows that the refused record did not start a new
            // file in Work.
            EXPECT_EQ(Entries(), std::set<std::string>{family.file}) << "nothing set aside or written beside it";

            // Whole again, the file is read and written as before.
            std::filesystem::remove(host);
            Put(family.file, whole);
            // A new list, because the earlier one still carries its failed load.
            ListUnderTest repaired = family.make();
            EXPECT_EQ(repaired.load(), load_result::kRead);
            EXPECT_EQ(repaired.count(), 1);
            EXPECT_TRUE(repaired.record());
        }
    }
}

// A list holding no records is written with its root tags, and such a file
// reads as a list without records, not as a damaged one.
TEST_F(DamagedTransactionFileTest, AFileWithoutRecordsAsTheListsWriteItIsWhole)
{
    // The texts are written out by hand, so they pin the exact form of an empty list, including
    // the <T> root with a line break inside.
    const struct {
        const char* file;
        const char* text;
        std::function<ListUnderTest()> make;
    } cases[] = {
        {"Work/StopTransaction_12_5001.xml", "<Transactions></Transactions>", StopTransactions},
        {"Export/RouteTransaction_1234.xml", "<Transactions></Transactions>", RouteTransactions},
        {"Work/Transaction_12_5001_7.xml", "<T>\r\n</T>", ContractChanges},
        {"FlatGoodTransactions_4711.xml", "<FlatgoodTransactions></FlatgoodTransactions>", FlatGoods},
        {"Work/GarmentFlags_17_2045_3.xml", "<GarmentFlags></GarmentFlags>", GarmentFlags},
        {"Work/InventoryTransaction_17_2045_3.xml", "<Transactions></Transactions>", InventoryChanges},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StartAfresh();
        Put(c.file, c.text);
        ListUnderTest list = c.make();
        // kRead and not kNothing: the file exists and was understood, it just has no records. The
        // count of 0 alone would not tell this from a missing or a damaged file.
        EXPECT_EQ(list.load(), load_result::kRead);
        EXPECT_EQ(list.count(), 0);
        // Reading as whole must also leave the list writable, unlike after a failed load.
        EXPECT_TRUE(list.record());
    }
}

}  // namespace
