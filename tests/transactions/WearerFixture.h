/*
 * Writes a catalogue and a wearer file below the device root, loads both, and lets a test supply
 * the pending changes. SetUp leaves the changes unloaded, so PutChanges has to run before a test
 * looks one up. The actions work on the fixture's own changes and index, which is where tests read
 * the outcome.
 */
#pragma once
// A customer (40117) at stop 3101 of route 501: four wearers, one inactive,
// one with a product missing from the catalogue, garments in two sizes, and
// the stop's pending changes as a test writes them.
#include "TransactionGoldenFixture.h"

#include "data/ListFile.h"
#include "data/ProductMgr.h"
#include "data/WearerIndex.h"
#include "data/WearerMgr.h"
#include "foundation/Config.h"
#include "transactions/InventoryMgr.h"
#include "transactions/WearerActions.h"
#include "transactions/WearerRows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class WearerFixture : public TransactionGoldenFixture {
protected:
    static constexpr double kCustomer = 40117;
    // Row texts serve as keys into the index, so Row and BuildWearerLines have to use the same
    // width.
    static constexpr int kWidth = 16;
    // The name holds stop, customer and route, and must agree with the key that Actions() and the
    // loads use.
    static inline const std::string kChangesFile = "Work/InventoryTransaction_3101_40117_501.xml";

    void SetUp() override
    {
        TransactionGoldenFixture::SetUp();
        // Product 107 has no sizes here, although Cordes holds it in size 9.
        Put("Products_501.xml",
            "<Products><P PID=\"101\" C=\"KJ\" D=\"Kochjacke\"><Ss><S I=\"2\" C=\"M\"/><S I=\"3\" C=\"L\"/></Ss></P>"
            "<P PID=\"105\" C=\"KA\" D=\"Kasack\"><Ss><S I=\"2\" C=\"M\"/><S I=\"3\" C=\"L\"/></Ss></P>"
            "<P PID=\"107\" C=\"SH\" D=\"Schuerze\"><Ss></Ss></P></Products>");
        // Albers holds 105/2 and 101/3 but not 101/2, which tests use as a product still free to
        // add.
        Put("Wearer_40117_501.xml",
            "<Wearers>"
            "<Wea ID=\"W1\" Nr=\"1\" FM=\"Albers\" A=\"Y\"><I><G I=\"105\" S=\"2\" SC=\"M\" Q=\"4\" C=\"4\" T=\"0\" F=\"2\" "
            "R=\"1.95\"/><G I=\"101\" S=\"3\" SC=\"L\" Q=\"2\" C=\"2\" T=\"0\" F=\"2\" R=\"2.10\"/></I></Wea>"
            "<Wea ID=\"W2\" Nr=\"2\" FM=\"Berg\" A=\"N\"><I><G I=\"105\" S=\"3\" SC=\"L\" Q=\"3\"/></I></Wea>"
            "<Wea ID=\"W3\" Nr=\"3\" FM=\"Cordes\" A=\"Y\"><I><G I=\"105\" S=\"2\" SC=\"M\" Q=\"3\"/>"
            "<G I=\"101\" S=\"2\" SC=\"M\" Q=\"2\"/><G I=\"107\" S=\"9\" SC=\"XL\" Q=\"1\"/></I></Wea>"
            "<Wea ID=\"W4\" Nr=\"4\" FM=\"Dietz\" A=\"Y\"><I><G I=\"999\" S=\"2\" SC=\"M\" Q=\"1\"/></I></Wea>"
            "</Wearers>");
        config.SetProductSelect(1);
        config.SetPriceDecimals(2);
        products.SetFolder("");
        // A fatal failure in SetUp keeps the test body from running on half-loaded data.
        ASSERT_EQ(products.Load("501"), load_result::kRead);
        wearers.SetFolder("");
        ASSERT_EQ(wearers.Load(kCustomer, "501"), load_result::kRead);
        changes.SetFolder("");
        rows.SetLogRoot("", "501");
    }

    // Pending changes as records of the stop's file.
    void PutChanges(const std::string& transactions)
    {
        Put(kChangesFile, "<Transactions>" + transactions + "</Transactions>");
        // Each call loads the same customer, route and stop, so the remembered key is dropped to
        // have the rewritten file read. Changes looked up before this call must not be used after
        // it.
        changes.ResetLoadedKey();
        ASSERT_EQ(changes.Load(kCustomer, "501", "3101"), load_result::kRead);
    }

    static std::string Row(double number, const std::string& name)
    {
        return CWearerRows::WearerRowText(number, name, kWidth);
    }

    CWearerActions Actions() { return CWearerActions(changes, index, {kCustomer, 2, "501", "3101"}); }

    CConfig config;
    CProductMgr products;
    CWearerMgr wearers;
    CInventoryMgr changes;
    CWearerIndex index;
    // Declared last because it is built from the members above, which are initialised in order of
    // declaration.
    CWearerRows rows{wearers, changes, products, index, config};
};

// One pending change as the stop's file holds it; lines are "PID,SID,Qty"
// or "PID,SID,Qty,OrgPID,OrgSID".
inline std::string Change(int code, const std::string& wid, int nr, const std::string& name,
                          std::initializer_list<std::initializer_list<int>> lines = {})
{
    // Texts are inserted unescaped, so an id or name must not contain markup characters.
    std::string text = "<Transaction><Code>" + std::to_string(code) + "</Code><WID>" + wid + "</WID><Nr>" +
                       std::to_string(nr) + "</Nr><FName>" + name + "</FName><Inventory>";
    for (const auto& line : lines) {
        // Copied because an initializer_list has no index operator. A line needs at least three
        // values; {101, 2, 1, 105, 2} is one piece of 101/2 in exchange for 105/2, and a fourth
        // value without a fifth is ignored.
        const std::vector<int> v(line);
        text += "<Product><PID>" + std::to_string(v[0]) + "</PID><SID>" + std::to_string(v[1]) + "</SID><Qty>" +
                std::to_string(v[2]) + "</Qty>";
        if (v.size() > 4)
            text += "<OrgPID>" + std::to_string(v[3]) + "</OrgPID><OrgSID>" + std::to_string(v[4]) + "</OrgSID>";
        text += "</Product>";
    }
    return text + "</Inventory></Transaction>";
}
