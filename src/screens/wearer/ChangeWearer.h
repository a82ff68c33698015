#pragma once
// The wearer a product change is for: the line naming them (number and
// family name) and their id.
#include <string>

class CInventory;
class CTMateDoc;

struct ChangeWearer {
    std::string line;
    std::string wid;
};

// `preferred` (the change being built) where given, else the change chosen
// on the wearer list, else the wearer chosen there; empty when none is.
ChangeWearer FindChangeWearer(const CTMateDoc& doc, const CInventory* preferred = nullptr);
