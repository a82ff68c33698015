#include "app/controls/ButtonPictures.h"

namespace {

// One row per kind of button: the theme icon and the ids of its looks
// (0: the button has no such look). Several screens share a row where the
// button means the same (OK, Cancel, Back).
struct PictureRow {
    const char* themeIcon;
    int normal;
    int selected;
    int disabled;
    int alert;
};

constexpr PictureRow kPictures[] = {
    // Bottom rows of the route screens.
    {"media-playback-start", 413, 411, 412, 0},  // Start
    {"configure", 389, 409, 408, 0},             // Settings
    {"dialog-ok", 425, 427, 426, 0},             // OK, Save, Select stop
    {"dialog-cancel", 422, 424, 423, 0},         // Cancel, Undeliverable
    {"network-connect", 387, 430, 429, 0},       // Test communication
    {"view-refresh", 410, 414, 415, 0},          // Data exchange
    {"go-previous", 416, 417, 418, 0},           // Back, Exit stop
    {"view-sort", 558, 556, 557, 0},             // Change stop order
    {"view-task", 419, 420, 421, 0},             // Preparation: the safety check
    {"media-playback-stop", 431, 432, 433, 0},   // End route
    {"edit-comment", 434, 435, 436, 0},          // Safety remarks
    {"documentation", 437, 438, 439, 0},         // Instructions
    {"mark-location", 440, 441, 442, 0},         // Stop arrival
    {"go-next", 451, 452, 453, 0},               // Depart
    {"go-up", 561, 559, 560, 0},                 // Stop order: move up
    {"go-down", 562, 563, 564, 0},               // Stop order: move down
    {"clock", 565, 567, 566, 0},                 // Stop order: open hours
    // The small arrows that switch a screen's layout, and the page arrows
    // of the arrival screen (bitmaps 400 and 401).
    {"arrow-down", 568, 0, 0, 0},
    {"arrow-up", 534, 0, 0, 0},
    {"arrow-down", 400, 0, 0, 0},
    {"arrow-up", 401, 0, 0, 0},
    // The stop actions' grid.
    {"mail-message", 444, 445, 446, 454},         // Messages
    {"dialog-information", 447, 448, 449, 0},     // Info
    {"clock", 457, 458, 544, 0},                  // Open hours
    {"im-user", 459, 460, 0, 0},                  // Contacts
    {"package", 461, 462, 551, 463},              // Deliver / pick
    {"document-sign", 465, 466, 552, 488},        // Sign
    {"help-feedback", 470, 469, 498, 0},          // Survey
    {"help-feedback", 529, 0, 0, 0},              // Survey, not shown as due
    {"view-financial-list", 472, 473, 0, 0},      // Contract
    {"view-calendar", 474, 475, 0, 0},            // Due: account aging
    {"document-edit", 478, 479, 0, 0},            // Adjust
    {"wallet-open", 550, 481, 0, 482},            // Settle
    {"mark-location", 569, 570, 0, 571},          // Store GPS
    {"games-config-custom", 484, 485, 0, 0},      // Garments
    {"flag", 525, 524, 0, 0},                     // Flag scan
    {"edit-find-replace", 528, 526, 0, 0},        // Replace scan
    {"view-barcode", 573, 578, 577, 574},         // Soil scan, soil count
    // The invoice screens.
    {"wallet-open", 545, 546, 549, 0},            // Settle the invoice, open it
    {"document-edit", 547, 548, 543, 0},          // Adjust the line
    {"edit-find", 539, 537, 538, 0},              // Look at a line or invoice that is locked
    {"list-add", 542, 540, 541, 0},               // Order for the line
    // The contact calls screen.
    {"contact-new", 490, 492, 491, 0},            // New call
    {"audio-input-microphone", 493, 495, 494, 0}, // Record and play a voice memo
    {"insert-text", 554, 553, 0, 0},              // Speed words
    // The wearer list.
    {"list-add-user", 499, 500, 501, 0},          // Add wearer
    {"edit-copy", 502, 503, 504, 0},              // Make-alike
    {"list-add", 505, 506, 507, 0},               // Add product
    {"list-remove-user", 508, 509, 510, 0},       // Quit wearer
    {"list-remove", 511, 512, 513, 0},            // Quit product
    {"exchange-positions", 515, 516, 517, 0},     // Exchange
    {"zoom-in", 518, 519, 520, 0},                // Change quantity
    // The contract screens.
    {"list-add", 490, 492, 491, 0},               // Add a contract product
    {"edit-delete", 532, 530, 531, 0},            // Quit a contract product
    {"media-playback-pause", 533, 536, 535, 0},   // Temporary delivery stop
};

struct CaptionRow {
    int controlId;
    const char* caption;
};

// The buttons that draw no words of their own: the bottom rows, the stop
// actions' grid (whose captions are statics beside the buttons) and the
// stop order's layout arrows.
constexpr CaptionRow kCaptions[] = {
    {1423, "Messages"},     {1424, "Info"},        {1425, "Open hours"},    {1426, "Contacts"},
    {1427, "Deliver/Pick"}, {1428, "Sign"},        {1429, "Survey"},        {1430, "Contract"},
    {1431, "Due"},          {1432, "Adjust"},      {1433, "Settle"},        {1434, "Store GPS"},
    {1435, "Garments"},     {1436, "Flag"},        {1437, "Replace"},       {1063, "Soil scan"},
    {1064, "Soil count"},   {1592, "Larger list"}, {1594, "Larger list"},   {1593, "Smaller list"},
    {1595, "Smaller list"},
    {1022, "Settings"},     {1023, "Start"},       {1219, "Ok"},           {1220, "Cancel"},
    {1221, "Test Communication"},                  {1029, "Data exchange"}, {1027, "Start"},
    {1359, "Back"},         {1026, "Start Route"}, {1041, "Change Stop Order"},
    {1042, "Preparation"},  {1048, "End Route"},   {1049, "Back"},          {1156, "Save"},
    {1157, "Cancel"},       {1158, "Remarks"},     {1500, "Ok"},            {1501, "Cancel"},
    {1505, "Ok"},           {1506, "Cancel"},      {1124, "Select Stop"},   {1043, "Undeliverable"},
    {1056, "Instructions"}, {1058, "Back"},        {1517, "Stop Arrival"},  {1515, "Cancel"},
    {1554, "Departed"},     {1060, "Undeliverable"}, {1061, "Exit stop"},   {1258, "Back"},
    {1509, "Ok"},           {1510, "Cancel"},      {1584, "Save"},          {1585, "Up"},
    {1587, "Down"},         {1588, "Open Hours"},  {1589, "Back"},
    {1257, "Open"},         {1256, "Back"},        {1131, "Ok"},            {1132, "Adjustment"},
    {1133, "Order"},        {1134, "Back"},        {1136, "New Service"},   {1361, "Clean Count"},
    {1269, "Accept"},       {1270, "Cancel"},      {1608, "Ok"},            {1609, "Cancel"},
    {1145, "Save"},         {1146, "Cancel"},      {1147, "New"},           {1210, "Record"},
    {1152, "Play"},         {1154, "Phrases"},     {1148, "Back"},
    {1278, "Add Wearer"},   {1279, "Make-A-Like"}, {1280, "Add Product"},   {1281, "Quit Wearer"},
    {1288, "Cancel Transaction"},                  {1284, "End Ordering"},  {1285, "Exchange"},
    {1286, "Change Quantity"},                     {1287, "Quit Product"},
    {1276, "Back"},
    {1125, "Ok"},           {1525, "Cancel"},      {1528, "Next"},          {1529, "Accept all"},
    {1526, "Back"},         {1223, "Back"},        {1224, "Back"},          {1573, "Back"},
    {1289, "Back"},         {1290, "Next"},        {1295, "Back"},          {1296, "Next"},
    {1299, "Back"},         {1300, "Save"},
    {1303, "Back"},         {1302, "Add Product"}, {1310, "Back"},          {1311, "Work Order"},
    {1316, "Back"},         {1317, "Next"},
    {1363, "Back"},         {1362, "Next Line"},   {1342, "Change"},        {1347, "Clear"},
    {1344, "Back"},         {1351, "Ok"},          {1336, "Add"},           {1337, "Delete"},
    {1338, "Back"},         {1339, "Save"},        {1340, "Cancel"},
};

}  // namespace

std::optional<ButtonPicture> FindButtonPicture(int iconId)
{
    if (iconId == 0)
        return std::nullopt;
    for (const PictureRow& row : kPictures) {
        if (row.normal == iconId)
            return ButtonPicture{row.themeIcon, IconLook::Normal};
        if (row.selected == iconId)
            return ButtonPicture{row.themeIcon, IconLook::Selected};
        if (row.disabled == iconId)
            return ButtonPicture{row.themeIcon, IconLook::Disabled};
        if (row.alert == iconId)
            return ButtonPicture{row.themeIcon, IconLook::Alert};
    }
    return std::nullopt;
}

std::vector<int> NormalPictureIds()
{
    std::vector<int> ids;
    for (const PictureRow& row : kPictures)
        ids.push_back(row.normal);
    return ids;
}

std::string ButtonCaption(int controlId)
{
    for (const CaptionRow& row : kCaptions)
        if (row.controlId == controlId)
            return row.caption;
    return {};
}
