/*
 * Checks the order in which lists keep their records and what their finders return on a match, on
 * several matches and on none. Most tests write a small XML file, load it into a list and then
 * walk it or search it; calls and trucks are added in code instead. Order and finders belong
 * together: where several records match, the first one in list order is the answer, so a change to
 * the sorting or to the handling of equal keys also changes what a finder returns.
 */
#include "DataFolderFixture.h"

#include "data/AdjReasonMgr.h"
#include "data/CallMgr.h"
#include "data/ContactCategory.h"
#include "data/FlatProdGroupMgr.h"
#include "data/Frequency.h"
#include "data/Locker.h"
#include "data/ProdPerCustMgr.h"
#include "data/ProductMgr.h"
#include "data/Truck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class OrderAndFindersTest : public DataFolderFixture {};

namespace {

// Walks any list whose iterators give pointer-like records and collects one text per record, so
// that a whole order can be compared in a single check.
template <class List, class Field>
std::vector<std::string> Texts(const List& list, Field field)
{
    std::vector<std::string> texts;
    for (const auto& record : list)
        texts.push_back(field(*record));
    return texts;
}

}  // namespace

// Order is by byte value, not by alphabet: 'J' (0x4A) comes before 'T' (0x54) and 'T' before 'j'
// (0x6A), so "jacket" ends up behind "Trousers". The three equal "Jacket" entries keep their
// places relative to each other.
TEST_F(OrderAndFindersTest, ProductsAreInOrdinalDescriptionOrderWithEqualOnesInFileOrder)
{
    Put("Products_1.xml", "<Ps>"
                          "<P PID=\"1\" C=\"T\" D=\"Trousers\"/>"
                          "<P PID=\"2\" C=\"J1\" D=\"Jacket\"/>"
                          "<P PID=\"3\" C=\"j\" D=\"jacket\"/>"
                          "<P PID=\"4\" C=\"J2\" D=\"Jacket\"/>"
                          "<P PID=\"5\" C=\"J3\" D=\"Jacket\"><Ss><S I=\"3\" C=\"L\"/><S I=\"1\" C=\"S\"/>"
                          "<S I=\"2\" C=\"M\"/></Ss></P>"
                          "</Ps>");
    CProductMgr products;
    ASSERT_EQ(products.Load("1"), 1);
    EXPECT_EQ(Texts(products, [](const CProduct& p) { return p.GetCode(); }),
              (std::vector<std::string>{"J1", "J2", "J3", "T", "j"}));

    const CProduct* jacket = products.FindByCode("J3");
    ASSERT_NE(jacket, nullptr);
    // Sizes, unlike products, are not sorted: they stay 3, 1, 2 as in the file.
    std::vector<double> sizes;
    for (const ProductSize& size : jacket->GetSizes())
        sizes.push_back(size.id);
    EXPECT_EQ(sizes, (std::vector<double>{3, 1, 2}));
    EXPECT_EQ(jacket->FindSizeByCode("M")->id, 2);
    EXPECT_EQ(jacket->FindSizeById(1)->code, "S");
    // Size lookups need the exact case and give nullptr for an unknown code or id, also on a
    // product without any sizes.
    EXPECT_EQ(jacket->FindSizeByCode("m"), nullptr);
    EXPECT_EQ(jacket->FindSizeById(9), nullptr);
    EXPECT_EQ(products.FindByCode("J1")->FindSizeById(1), nullptr);

    EXPECT_EQ(products.FindByCode("t"), nullptr);
    // Id 4 is second in the sorted list and fourth in the file, so the id is matched itself and is
    // not taken as a position.
    EXPECT_EQ(products.FindById(4)->GetCode(), "J2");
    EXPECT_EQ(products.FindById(6), nullptr);
}

// Descriptions that agree in their first 16 bytes and differ after them, one
// that is the start of another, bytes above 0x7F and equal ones: the order is
// the byte order of the whole text, equal ones in file order.
TEST_F(OrderAndFindersTest, ProductOrderComparesWholeDescriptionsByteForByte)
{
    // "Work jacket long" is exactly 16 bytes, so a comparison that stopped there could not order
    // the longer texts. "Work jacket long sleeve A" stands at 1, 7 and 14 and must come out as c1,
    // c7, c14.
    const std::vector<std::string> descriptions = {
        "Work jacket long sleeve B", "Work jacket long sleeve A", "Work jacket long",  "Work jacket long sleeve",
        "Kittel wei\xDF 2",          "Kittel weiss 2",            "Kittel",            "Work jacket long sleeve A",
        "",                           "Work jacket long sleeve B", "\xC4rmel",          "Work jacket lonG sleeve A",
        "Work jacket long sleeve AB", "a",                         "Work jacket long sleeve A"};
    // The declared encoding matters: \xDF and \xC4 are single ISO-8859-1 bytes here, and the list
    // returns them as two-byte UTF-8.
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Ps>";
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        xml += "<P PID=\"" + std::to_string(i) + "\" C=\"c" + std::to_string(i) + "\" D=\"" + descriptions[i] + "\"/>";
    Put("Products_1.xml", xml + "</Ps>");
    CProductMgr products;
    ASSERT_EQ(products.Load("1"), 1);

    // This holds the order the list produced, while inFileOrder below is turned into the reference
    // it is compared with.
    std::vector<std::pair<std::string, std::string>> expected;  // (description as read, code)
    for (const auto& product : products)
        expected.emplace_back(product->GetDescription(), product->GetCode());
    std::vector<std::pair<std::string, std::string>> inFileOrder = expected;
    // The number in the code is the index in the file, so sorting by it ("c12" as 12) restores the
    // file order. The stable sort by description that follows then leaves equal texts in that
    // order; doing the two in reverse would lose the description order.
    std::sort(inFileOrder.begin(), inFileOrder.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.second.substr(1)) < std::stoi(b.second.substr(1));
    });
    std::stable_sort(inFileOrder.begin(), inFileOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(expected, inFileOrder);
    EXPECT_EQ(products.GetAt(0)->GetDescription(), "");
    // The UTF-8 text starts with 0xC3, which sorts behind 'a' (0x61) only when bytes are compared
    // as unsigned.
    EXPECT_EQ(products.GetAt(products.GetCount() - 1)->GetDescription(), "\xC3\x84rmel");
}

TEST_F(OrderAndFindersTest, CustomerProductsAreInIdOrderWithTheirMethodsInFileOrder)
{
    Put("CustomerProduct_1001_K.xml", "<CP>"
                                      "<P ID=\"30\"/>"
                                      "<P ID=\"10\"><FMS><F I=\"5\"/><F I=\"2\"/></FMS></P>"
                                      "<P ID=\"20\"/>"
                                      "<P ID=\"10\"><FMS><F I=\"7\"/></FMS></P>"
                                      "</CP>");
    CProdPerCustMgr products;
    ASSERT_EQ(products.Load(1001, "K"), 1);
    std::vector<double> ids;
    for (const auto& product : products)
        ids.push_back(product->GetId());
    // The file order 30, 10, 20, 10 becomes 10, 10, 20, 30. The method ids below show which 10 is
    // which: the one with 5 and 2 came first in the file and stays first.
    EXPECT_EQ(ids, (std::vector<double>{10, 10, 20, 30}));
    EXPECT_EQ(products.GetAt(0)->GetFmIds(), (std::vector<double>{5, 2}));
    EXPECT_EQ(products.GetAt(1)->GetFmIds(), (std::vector<double>{7}));
    EXPECT_TRUE(products.GetAt(2)->GetFmIds().empty());
    // With two products of id 10 the first is returned. 15 would fit between 10 and 20, but the
    // neighbour is not given in its place.
    EXPECT_EQ(products.FindById(10), products.GetAt(0));
    EXPECT_EQ(products.FindById(15), nullptr);
}

TEST_F(OrderAndFindersTest, CallsAreInNumberOrderWithEqualNumbersInInsertionOrder)
{
    CCallMgr calls;
    // Added as 3, 1, 2, 2, so a call must be able to go in at the front and in the middle. A call
    // whose number is already there goes behind it, which is why "c2a" is the one found for 2.
    // Each call is handed over as a unique_ptr.
    for (const auto& [id, number] : std::vector<std::pair<std::string, double>>{
             {"c3", 3}, {"c1", 1}, {"c2a", 2}, {"c2b", 2}})
        calls.AddSorted(std::make_unique<CCall>(id, number, "20260203", -1, "", 1));
    EXPECT_EQ(Texts(calls, [](const CCall& c) { return c.GetCallId(); }),
              (std::vector<std::string>{"c1", "c2a", "c2b", "c3"}));
    EXPECT_EQ(calls.FindByNumber(2)->GetCallId(), "c2a");
    EXPECT_EQ(calls.FindByNumber(4), nullptr);
}

TEST_F(OrderAndFindersTest, FindersReturnTheFirstExactMatch)
{
    Put("AdjReason_1.xml", "<R><A RC=\"D\" RD=\"Door &amp;amp; gate closed\"/><A RC=\"X\" RD=\"first\"/>"
                           "<A RC=\"X\" RD=\"second\"/></R>");
    CAdjReasonMgr reasons;
    ASSERT_EQ(reasons.Load("1"), 1);
    // Codes are compared as they are, with neither case folding nor trimming: "x" and "X " both
    // miss. Descriptions are searched in their unescaped form, with "&" in place of the entity.
    EXPECT_EQ(reasons.FindByCode("X")->GetReasonDescription(), "first");
    EXPECT_EQ(reasons.FindByCode("x"), nullptr);
    EXPECT_EQ(reasons.FindByCode("X "), nullptr);
    EXPECT_EQ(reasons.FindByDescription("Door & gate closed")->GetReasonCode(), "D");
    EXPECT_EQ(reasons.FindByDescription("door & gate closed"), nullptr);

    Put("ContactCategory_1.xml", "<R><C C=\"A\" Desc=\"Visit\"/><C C=\"B\" Desc=\"Visit\"/>"
                                 "<C C=\"Q&amp;amp;A\" Desc=\"Questions\"/></R>");
    CContactCategoryMgr categories;
    ASSERT_EQ(categories.Load("1"), 1);
    // This lookup returns text, so a miss is an empty string, where FindByCode gives nullptr.
    EXPECT_EQ(categories.GetCodeByDescription("Visit"), "A");
    EXPECT_EQ(categories.GetCodeByDescription("visit"), "");
    EXPECT_EQ(categories.FindByCode("Q&A")->GetDescription(), "Questions");
    EXPECT_EQ(categories.FindByCode("C"), nullptr);

    Put("Locker_2.xml", "<R><L I=\"1\" B=\"North\" L=\"12\"/><L I=\"2\" B=\"South\" L=\"12\"/></R>");
    CLockerMgr lockers;
    ASSERT_EQ(lockers.Load(2, ""), 1);
    // Both lockers have number 12, so the bank has to match too; the number alone would lead to
    // locker 1.
    EXPECT_EQ(lockers.FindByBankAndLocker("South", "12")->GetId(), 2);
    EXPECT_EQ(lockers.FindByBankAndLocker("south", "12"), nullptr);
    EXPECT_EQ(lockers.FindById(1)->GetBank(), "North");

    Put("Frequency.xml", "<R><F code=\"W1\" desc=\"Weekly\"/><F code=\"W2\" desc=\"Weekly\"/></R>");
    CFrequencyMgr frequencies;
    ASSERT_EQ(frequencies.Load(), 1);
    EXPECT_EQ(frequencies.FindByDescription("Weekly")->GetCode(), "W1");
}

TEST_F(OrderAndFindersTest, TheFlatGoodsCatalogueGivesPricesPerFrequency)
{
    // Values are the text of child elements here, not attributes. The data holds the special cases
    // checked below: frequency M1 priced twice, a product with an empty description, a price of 34
    // characters and a comment between the groups.
    Put("Flatgoodproducts.xml",
        "<Catalogue>"
        "<G><pgdesc>Towels</pgdesc><products>"
        "<P><pcode>T1</pcode><pdesc>Hand towel</pdesc><prices>"
        "<X><price>12.5</price><fcode>W1</fcode></X><X><price>6</price><fcode>M1</fcode></X>"
        "<X><price>99</price><fcode>M1</fcode></X></prices></P>"
        "<P><pcode>T2</pcode><pdesc></pdesc></P>"
        "<P><pcode>T3</pcode><pdesc>Bath &amp;amp; body</pdesc><prices><X><price>"
        "0000000000000000000000000000001234</price><fcode>W1</fcode></X></prices></P>"
        "</products></G>"
        "<!-- between groups -->"
        "<G><pgdesc>Mats</pgdesc><products><P><pcode>T2</pcode><pdesc>Door mat</pdesc></P></products></G>"
        "</Catalogue>");
    CFlatProdGroupMgr catalogue;
    ASSERT_EQ(catalogue.Load(), 1);
    // The comment counts as a group without description or products, so "Mats" is at index 2, not
    // 1.
    ASSERT_EQ(catalogue.GetCount(), 3);
    EXPECT_EQ(catalogue.GetAt(1)->GetDescription(), "");
    EXPECT_TRUE(catalogue.GetAt(1)->GetProducts().empty());

    const CProdGroup* towels = catalogue.FindByDescription("Towels");
    ASSERT_NE(towels, nullptr);
    // M1 is listed with 6 and then 99, and the first entry wins.
    EXPECT_EQ(towels->GetPrice("Hand towel", "M1"), 6);
    EXPECT_EQ(towels->GetPrice("Hand towel", "W1"), 12.5);
    // An unknown frequency or product gives a price of 0, the same value a price of zero would
    // give.
    EXPECT_EQ(towels->GetPrice("Hand towel", "Q1"), 0);
    EXPECT_EQ(towels->GetPrice("Face towel", "W1"), 0);
    EXPECT_EQ(towels->GetPrice("Bath & body", "W1"), 1);  // only 31 characters are converted
    EXPECT_EQ(towels->GetProductCodeByDescription("Bath & body"), "T3");
    EXPECT_EQ(towels->GetProductCodeByDescription("bath & body"), "");
    // The first group's T2 has no description, so the next group answers.
    EXPECT_EQ(catalogue.GetProductDescriptionByCode("T2"), "Door mat");
    EXPECT_EQ(catalogue.GetProductDescriptionByCode("T9"), "");
}

TEST_F(OrderAndFindersTest, TrucksAreWalkedInTheOrderTheyWereAdded)
{
    // Trucks are not sorted by id: "T-7" stays ahead of "T-2" because it was added first. GetAt
    // checks its index at both ends and returns nullptr for -1, for an index equal to the count
    // and for 0 on an empty list.
    CTruckMgr trucks;
    EXPECT_EQ(trucks.GetCount(), 0);
    EXPECT_EQ(trucks.GetAt(0), nullptr);
    trucks.AddTruck(std::make_unique<CTruck>("T-7"));
    trucks.AddTruck(std::make_unique<CTruck>("T-2"));
    EXPECT_EQ(trucks.GetCount(), 2);
    EXPECT_EQ(trucks.GetAt(1)->GetId(), "T-2");
    EXPECT_EQ(trucks.GetAt(2), nullptr);
    EXPECT_EQ(trucks.GetAt(-1), nullptr);
    std::vector<std::string> ids;
    for (const auto& truck : trucks)
        ids.push_back(truck->GetId());
    EXPECT_EQ(ids, (std::vector<std::string>{"T-7", "T-2"}));
}
