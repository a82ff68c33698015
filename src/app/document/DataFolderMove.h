#pragma once
// Moves the data folder ("\KELXmlV2\" with every subfolder) from one storage
// to another when the settings choose a new storage. Nothing may be lost on
// the way, so the move goes in steps that the caller runs in order:
//
//   Copy    every file is copied into the new data folder and each copy is
//           read back and compared; on any failure the copies made so far are
//           removed again and the old folder is untouched.
//   (the caller switches the storage setting)
//   Undo    when the switch failed: the copies are removed again.
//   Finish  after the switch: top-level XML files of the new folder that did
//           not come from the old one (data of an earlier use of that
//           storage) are deleted, then every file of the old folder.
//
// Unsent work (Work and Export) is never overwritten: a file of the same name
// with other content already in the new folder's Work or Export stops the
// move before anything is copied. Elsewhere a copy replaces an older file.
#include <string>
#include <vector>

class CDataFolderMove {
public:
    // Storage roots as the settings hold them: "" for the device's own
    // storage, else a storage card's name (with or without a leading "\").
    CDataFolderMove(std::string oldRoot, std::string newRoot);

    bool Copy();
    void Undo();
    // The number of old files that could not be removed (logged).
    int Finish();

    // Why Copy failed, for the log.
    const std::string& GetError() const { return m_error; }

    // True when the two roots name the same data folder (also through
    // another spelling or a link), so there is nothing to move.
    static bool IsSameFolder(const std::string& oldRoot, const std::string& newRoot);

private:
    struct Entry {
        std::string from;
        std::string to;
        bool replaces = false;
    };

    bool Plan(const std::string& from, const std::string& to, bool unsentWork);
    bool CopyEntry(const Entry& entry);
    void DeleteStaleTopLevelXml();
    int RemoveFiles(const std::string& folder);
    bool Fail(const std::string& error);

    std::string m_oldRoot;
    std::string m_newRoot;
    std::string m_oldFolder;
    std::string m_newFolder;
    std::vector<std::string> m_folders;
    std::vector<Entry> m_plan;
    std::vector<std::string> m_created;
    std::vector<std::string> m_topLevelNames;
    std::string m_error;
};
