#pragma once
// The rows of the wearer list, without widgets: a wearer row is the wearer
// number padded to the number column and the family name; a product row
// begins with one blank and shows the product (code or description) and the
// size. Wearers come from the customer's wearer list and from the stop's
// pending new wearers; the product rows of a wearer show its garments as the
// pending changes leave them, each with the line it stands for, so that a
// row is resolved by what it shows and never by its position.
#include "data/SelectedProduct.h"

#include <string>
#include <vector>

class CConfig;
class CInventory;
class CInventoryMgr;
class CProduct;
class CProductMgr;
class CWearer;
class CWearerIndex;
class CWearerMgr;

// One product row of a wearer: its texts, its mark kind (-1 none) and the
// line it stands for.
struct WearerProductRow {
    std::string text;
    double quantity = 0;
    int markKind = -1;
    SelectedProduct line;
};

// The wearer or pending transaction that a wearer row stands for.
struct WearerRowOwner {
    CWearer* wearer = nullptr;
    CInventory* transaction = nullptr;
};

class CWearerRows {
public:
    CWearerRows(CWearerMgr& wearers, CInventoryMgr& changes, CProductMgr& products, CWearerIndex& index,
                const CConfig& config);

    // Where a missing product is reported, and the route whose catalogue is
    // read again for it.
    void SetLogRoot(const std::string& dataRoot, const std::string& routeId);

    static std::string WearerRowText(double number, const std::string& name, int width);
    static bool IsProductRow(const std::string& text) { return !text.empty() && text.front() == ' '; }
    // The number of a wearer row: its text before the first blank.
    static double RowNumber(const std::string& text);
    // The name of a wearer row in a number column of the width.
    static std::string NamePart(const std::string& text, int width);
    // True when the name holds the filter text, letter case ignored; every
    // name holds the empty filter.
    static bool MatchesFilter(const std::string& name, const std::string& filter);
    // The wearer rows in name order (letter case counts); equal names keep
    // their order.
    static std::vector<std::string> SortByName(std::vector<std::string> rows, int width);

    // Adds the wearer lines and their marks to the index when it has none:
    // the customer's wearers (inactive and quitting ones marked), then the
    // pending new wearers (marked as additions).
    void BuildWearerLines(int width);

    WearerRowOwner FindOwner(const std::string& wearerRowText) const;
    // The product rows under the wearer row, in text order; the old product
    // of an exchange is left out. Marks the rows in the index when asked.
    std::vector<WearerProductRow> ProductRows(const std::string& wearerRowText, bool addMarks);
    // The row under the wearer that shows the text: the `occurrence`-th of
    // the rows with that text (from 0); false when there is none.
    bool FindProductRow(const std::string& wearerRowText, const std::string& rowText, int occurrence,
                        WearerProductRow& row);

    // The text of a product row of the product and size (the size code
    // given when the product has no such size).
    std::string ProductRowText(const CProduct& product, double sizeId, const std::string& sizeCode) const;
    // The product as the question and the rows name it: its code when
    // products are chosen by code, else its description.
    std::string ProductName(const std::string& code, const std::string& description) const;

private:
    struct Source;
    void AddRow(std::vector<WearerProductRow>& rows, const Source& source, const std::string& wearerRowText,
                bool addMarks);
    const CProduct* FindProduct(double productId, double wearerNumber);

    CWearerMgr& m_wearers;
    CInventoryMgr& m_changes;
    CProductMgr& m_products;
    CWearerIndex& m_index;
    const CConfig& m_config;
    std::string m_logRoot;
    std::string m_routeId;
};
