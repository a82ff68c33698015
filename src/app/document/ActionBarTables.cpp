/*
 * Fills two arrays that share the screen index: the menu items of each screen and the number of
 * them that counts. BuildActionBarTables empties both and then runs four builders, which set one
 * screen after another through SetScreen. The items carry caption ids only; ActionCaptionText
 * finds the English text for an id in kCaptions. A screen that no builder names keeps a count of 0
 * and an empty list.
 */
#include "app/document/ActionBarTables.h"

#include <initializer_list>
#include <utility>

namespace {

// An id stands once in the table, but a text may repeat: 150 and 154 both read "Start". A caption
// id used by a builder below needs an entry here, or its caption comes out empty.
struct Caption {
    int id;
    const char* text;
};

// The string-table entries that the action bars use.
constexpr Caption kCaptions[] = {
    {124, "Save"},
    {125, "Cancel"},
    {126, "Page"},
    {137, "Export Files"},
    {150, "Start"},
    {151, "Settings"},
    {152, "Preparation"},
    {154, "Start"},
    {155, "Start Route"},
    {156, "End Route"},
    {158, "Select Stop"},
    {159, "Undeliverable"},
    {160, "Instructions"},
    {164, "Settlement"},
    {168, "Departed"},
    {169, "Ok"},
    {170, "Adjust Line"},
    {171, "Order(#)"},
    {172, "Ok"},
    {173, "Cancel"},
    {497, "Cancel"},
    {61204, "Save"},
    {61205, "Cancel"},
    {61206, "Add"},
    {61207, "Voice recorder"},
    {61209, "Ok"},
    {61210, "Cancel"},
    {61213, "Flag Mode"},
    {61214, "Replace Mode"},
    {61215, "Add Wearer"},
    {61216, "Make-A-Like"},
    {61217, "Add Product"},
    {61218, "Quit Wearer"},
    {61219, "Exchange"},
    {61220, "Change Quantity"},
    {61221, "Quit Product"},
    {61222, "Wearer Page 2"},
    {61223, "Add Product"},
    {61224, "Add Product"},
    {61225, "Save"},
    {61227, "Work Order"},
    {61228, "Add Product"},
    {61229, "Next"},
    {61230, "Cancel Transaction"},
    {61231, "New Service"},
    {61232, "Add"},
    {61233, "Delete"},
    {61234, "Save"},
    {61235, "Cancel"},
    {61236, "Save"},
    {61237, "Cancel"},
    {61238, "Save"},
    {61239, "Cancel"},
    {61240, "Save"},
    {61241, "Cancel"},
    {61242, "Clean Count"},
    {61243, "Save Clean"},
    {61245, "Add Product Contract"},
    {61246, "Quit Product Contract"},
    {61247, "Add Temporary Delivery Stop"},
    {61249, "Next"},
    {61250, "Save"},
    {61251, "Save"},
    {61252, "Save"},
    {61253, "Cancel"},
    {61254, "Test Communication"},
    {61255, "Ok"},
    {61256, "Cancel"},
    {61257, "Ok"},
    {61258, "Cancel"},
    {61259, "Cancel"},
    {61260, "Ok"},
    {61261, "Stop Arrival"},
    {61262, "Cancel"},
    {61263, "Ok"},
    {61264, "Cancel"},
    {61265, "Ok"},
    {61266, "Next"},
    {61267, "Back"},
    {61268, "Common Phrases"},
    {61269, "Change Stop Order"},
    {61270, "Save"},
    {61271, "Up"},
    {61272, "Down"},
    {61273, "Open Hours"},
    {61274, "Accept"},
    {61275, "Cancel"},
    {61276, "Cancel"},
    {61277, "Ok"},
    {61278, "New Services"},
};

using Pairs = std::initializer_list<std::pair<int, int>>;

// Each screen's items as (command, caption id), in menu order.
std::vector<ActionBarItem> Items(Pairs pairs)
{
    std::vector<ActionBarItem> items;
    // The position of a pair in the braces becomes the position of its item, so reordering the
    // pairs reorders the menu.
    for (const auto& [command, captionId] : pairs)
        items.push_back(ActionBarItem{command, captionId, true});
    return items;
}

// Replaces the screen's list rather than adding to it, so a second call for the same screen would
// drop the first one's items. The count is taken from the new list, which keeps the two arrays in
// agreement. The index must lie below screen::kCount, as operator[] of std::array does no range
// check.
void SetScreen(ActionCounts& counts, ActionItems& items, int screenIndex, Pairs pairs)
{
    items[screenIndex] = Items(pairs);
    counts[screenIndex] = static_cast<int>(items[screenIndex].size());
}

void BuildRouteScreens(ActionCounts& c, ActionItems& i)
{
    // The first number of a pair is the command and the second the caption: {32801, 151} sends
    // 32801 and reads "Settings".
    SetScreen(c, i, screen::kStart, {{32801, 151}, {32800, 150}});
    SetScreen(c, i, screen::kRouteman, {{32804, 154}, {32835, 137}});
    SetScreen(c, i, screen::kRouteSelect, {{32805, 155}, {32921, 61269}, {32802, 152}, {32806, 156}});
    // Must come after SetScreen, which has just set the count to 4. The cut works by position:
    // items 0 to 2 count and item 3 does not, so End Route has to stay the last pair.
    c[screen::kRouteSelect] = 3;  // End Route is reached by its button only
    SetScreen(c, i, screen::kStopSelect, {{32917, 158}, {32809, 159}, {32810, 160}});
    SetScreen(c, i, screen::kStopActions, {{32818, 168}, {32916, 497}});
    SetScreen(c, i, screen::kSafety, {{32832, 124}, {32833, 125}, {32834, 126}});
    SetScreen(c, i, screen::kSettings, {{32836, 61209}, {32837, 61210}, {32902, 61254}});
    // This screen, kStopInstruction and kOpenHours share command 32826 and caption 61209, so the
    // command alone does not tell which of them sent it.
    SetScreen(c, i, screen::kContactPerson, {{32826, 61209}});
    SetScreen(c, i, screen::kStopInstruction, {{32826, 61209}});
    SetScreen(c, i, screen::kRouteStart, {{32903, 61255}, {32904, 61256}});
    SetScreen(c, i, screen::kRouteEnd, {{32905, 61257}, {32906, 61258}});
    // The order follows the pairs and not the ids: 61260 "Ok" stands before 61259 "Cancel". The
    // pair for kSoilCount is turned round in the same way.
    SetScreen(c, i, screen::kMarkUndeliverable, {{32907, 61260}, {32908, 61259}});
    SetScreen(c, i, screen::kStopsArrival, {{32909, 61261}, {32910, 61262}});
    SetScreen(c, i, screen::kOpenHours, {{32826, 61209}});
    SetScreen(c, i, screen::kStopChangeOrder, {{32922, 61270}, {32923, 61271}, {32924, 61272}, {32919, 61273}});
}

void BuildInvoiceScreens(ActionCounts& c, ActionItems& i)
{
    SetScreen(c, i, screen::kInvDetails, {{32819, 169}, {32768, 170}, {32821, 171}, {32860, 61231}, {32871, 61242}, {32873, 61278}});
    SetScreen(c, i, screen::kInvAdjInvLine, {{32822, 172}, {32823, 173}});
    SetScreen(c, i, screen::kContact, {{32828, 61204}, {32829, 61205}, {32830, 61206}, {32831, 61207}, {32920, 61268}});
    SetScreen(c, i, screen::kInvSelect, {{32814, 164}});
    // Captions 61209 and 61210 also serve kSettings, but with other commands. A change to one of
    // these texts in kCaptions therefore shows on both screens.
    SetScreen(c, i, screen::kScan, {{32840, 61209}, {32841, 61210}, {32842, 61213}, {32843, 61214}});
    SetScreen(c, i, screen::kNewServices, {{32861, 61232}, {32862, 61233}});
    SetScreen(c, i, screen::kAddNewService, {{32863, 61234}, {32864, 61235}});
    SetScreen(c, i, screen::kInvQUVDetail, {{32865, 61236}, {32866, 61237}});
    SetScreen(c, i, screen::kNeverShown, {{32867, 61238}, {32868, 61239}});
    SetScreen(c, i, screen::kInventoryChange, {{32869, 61240}, {32870, 61241}});
    SetScreen(c, i, screen::kCountClean, {{32872, 61243}});
    SetScreen(c, i, screen::kDeliveryDeptSel, {{32911, 61263}, {32912, 61264}});
    SetScreen(c, i, screen::kDelProducts, {{32913, 61265}, {32914, 61266}, {32915, 61267}});
    SetScreen(c, i, screen::kSoilScan, {{32926, 61274}, {32927, 61275}});
    SetScreen(c, i, screen::kSoilCount, {{32930, 61277}, {32931, 61276}});
}

void BuildWearerScreens(ActionCounts& c, ActionItems& i)
{
    // Command 32859 with "Cancel Transaction" closes both this list and that of kWearerSecondSet;
    // a change to the pair has to be made in both.
    SetScreen(c, i, screen::kWearer, {{32844, 61215}, {32845, 61216}, {32846, 61217}, {32847, 61218}, {32859, 61230}});
    SetScreen(c, i, screen::kWearerSecondSet, {{32848, 61219}, {32849, 61220}, {32850, 61221}, {32859, 61230}});
    SetScreen(c, i, screen::kAddWearer, {{32851, 61222}});
    // Captions 61223, 61224 and 61228 all read "Add Product", yet they belong to three commands
    // (32852, 32853 and 32857) on three screens. Match on the command, not on the text.
    SetScreen(c, i, screen::kAddNextWearer, {{32852, 61223}});
    SetScreen(c, i, screen::kAddProduct, {{32853, 61224}});
    SetScreen(c, i, screen::kWorkOrder, {{32854, 61225}});
    SetScreen(c, i, screen::kSelectSize, {{32857, 61228}});
    SetScreen(c, i, screen::kExchangeProd, {{32856, 61227}});
    SetScreen(c, i, screen::kChangeQty, {{32858, 61229}});
}

void BuildContractScreens(ActionCounts& c, ActionItems& i)
{
    // The ids need not run on: 61253 follows 61247 here, and the ids 61249 to 61252 belong to the
    // four screens below.
    SetScreen(c, i, screen::kContractsProduct, {{32894, 61245}, {32895, 61246}, {32896, 61247}, {32901, 61253}});
    SetScreen(c, i, screen::kAddContractProdPg1, {{32897, 61249}});
    SetScreen(c, i, screen::kAddContractProdPg2, {{32898, 61250}});
    SetScreen(c, i, screen::kQuitContractProduct, {{32899, 61251}});
    SetScreen(c, i, screen::kContractTempDelStop, {{32900, 61252}});
}

}  // namespace

void BuildActionBarTables(ActionCounts& counts, ActionItems& items)
{
    // Starting from empty arrays makes a repeated call give the same result as the first, and it
    // resets any enabled flags changed since.
    counts.fill(0);
    for (auto& list : items)
        list.clear();
    BuildRouteScreens(counts, items);
    BuildInvoiceScreens(counts, items);
    BuildWearerScreens(counts, items);
    BuildContractScreens(counts, items);
}

std::string ActionCaptionText(int captionId)
{
    // A plain search from the top that needs no sorted order, so a new entry may go anywhere. Id
    // 156 gives "End Route"; 157 has no entry, so the loop runs out and the result is empty.
    for (const Caption& caption : kCaptions) {
        if (caption.id == captionId)
            return caption.text;
    }
    return {};
}
