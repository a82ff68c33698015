/*
 * Installs the embedded English text in up to three steps, file check, folder creation and write,
 * stopping at the first that settles the result.
 */
#include "foundation/ShippedTranslation.h"

#include "foundation/Settings.h"
#include "platform/DeviceFile.h"

std::string ShippedTranslationPath()
{
    return GetExeFolder() + "\\KELTM_English.txt";
}

bool InstallShippedTranslation()
{
    const std::string path = ShippedTranslationPath();
    if (DeviceFile::Exists(path))
        return true;
    if (!DeviceFile::CreateFolder(GetExeFolder()))
        return false;
    return static_cast<bool>(DeviceFile::Write(path, ShippedEnglishTranslation()));
}
