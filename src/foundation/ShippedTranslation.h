#pragma once
// The English translation file that ships inside the program and its
// installation into the program's folder on the device.
#include <string>
#include <string_view>

// The bytes of the shipped "KELTM_English.txt" (Windows-1252 text).
std::string_view ShippedEnglishTranslation();

// The device path of the English translation file in the program's folder.
std::string ShippedTranslationPath();

// Writes the shipped English translation file into the program's folder
// when it is missing there; a file that is there stays as it is. False when
// the file is missing and could not be written.
bool InstallShippedTranslation();
