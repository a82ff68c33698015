/*
 * Stores the folder with its leading backslash and forgets the loaded key.
 */
#include "data/DataList.h"

#include "foundation/DataFolder.h"

void CDataList::SetFolder(const std::string& storageName)
{
    m_folder = PrefixBackslash(storageName);
}

void CDataList::ResetLoadedKey()
{
    m_loadedKey.clear();
}
