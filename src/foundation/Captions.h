#pragma once
// Captions of the numeric codes in the data files and transactions, in the
// device's language.
#include <string>

class CLanguageMgr;

// Wearer and product change kinds 1-7, lower-cased to stand inside a
// sentence; "" for any other code.
std::string GetWorkTypeCaption(int code, const CLanguageMgr& table);
// Billing methods 1-4; "" for any other code.
std::string GetBillMethodCaption(int code, const CLanguageMgr& table);
// Stop types 1-4; the untranslated "NO STOP TYPE" for any other code.
std::string GetStopTypeText(int code, const CLanguageMgr& table);
