#pragma once
// The quick texts that the server sends per route for the notes of contact
// calls: file "\KELXmlV2\Words_<route id>.xml", one "Wtxt" attribute per
// child of the document element, in file order.
#include <string>
#include <vector>

class CWordList {
public:
    // The storage name as the document keeps it; kept with a leading
    // backslash.
    void SetFolder(const std::string& storageName);
    std::string GetFolder() const { return folder_; }
    // Lets the next Load read its file again whatever key it is given.
    void ResetLoadedKey() { loadedKey_.clear(); }

    // 1 when the file was read. 0 for the key loaded last (even when that
    // load found nothing), a missing or empty file, or a file that does not
    // parse; the list is then empty, except for the repeated key, which
    // keeps the list as it is.
    int Load(const std::string& key);

    const std::vector<std::string>& GetWords() const { return words_; }
    bool IsEmpty() const { return words_.empty(); }
    std::size_t GetCount() const { return words_.size(); }

private:
    std::string folder_;
    std::string loadedKey_;
    std::vector<std::string> words_;
};
