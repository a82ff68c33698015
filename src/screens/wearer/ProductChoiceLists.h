#pragma once
// The lists a product is chosen from (the customer's products, emblems,
// finishing methods and the product catalogue), read for the current stop.
// The wearer list reads the products before it offers the product screens;
// the add-wearer pages come to them without it. Reading the same key again
// reads nothing.
class CTMateDoc;

void LoadProductChoiceLists(CTMateDoc& doc);
