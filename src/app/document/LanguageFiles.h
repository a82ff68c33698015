#pragma once
// The translation files "KELTM_<language>.txt" in the program's folder. A
// Language setting names such a file only when it is a plain name (letters,
// digits, "-" and "_"), so a setting can never reach another file.
#include <string>
#include <string_view>
#include <vector>

bool IsPlainLanguageName(std::string_view language);
// The device path of the language's translation file; "" when the name is
// not plain.
std::string TranslationFilePath(const std::string& language);
// The languages whose translation files the program's folder holds, in name
// order; files whose language is not a plain name are left out.
std::vector<std::string> ListLanguages();
