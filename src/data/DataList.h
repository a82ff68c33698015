#pragma once
// What every list of records keeps besides its records: the data folder it
// reads from and the key of the file it was last asked for.
#include <string>

class CDataList {
public:
    CDataList() = default;
    virtual ~CDataList() = default;
    CDataList(const CDataList&) = delete;
    CDataList& operator=(const CDataList&) = delete;

    // The storage name as the document keeps it ("" for the device's own
    // storage); the list keeps it with a leading backslash.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return m_folder; }

    std::string GetLoadedKey() const { return m_loadedKey; }
    // The next Load reads its file again, whatever key it is given.
    virtual void ResetLoadedKey();

    // Deletes every record of the list.
    virtual void DeleteAll() = 0;

protected:
    void SetLoadedKey(const std::string& key) { m_loadedKey = key; }

private:
    std::string m_folder;
    std::string m_loadedKey;
};
