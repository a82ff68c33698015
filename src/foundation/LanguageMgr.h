#pragma once
// The translation table: the key=text lines of the translation file of the
// chosen language, in file order. Every text the program shows is looked up
// here by its key.
#include "foundation/Language.h"

#include <string>
#include <string_view>
#include <vector>

class CLanguageMgr {
public:
    void SetFilePath(const std::string& path) { filePath_ = path; }
    std::string GetFilePath() const { return filePath_; }

    // 1 when the file was read whole; 0 when it cannot be read or a line of
    // it is damaged (a line that begins with "=", or trailing text that forms
    // no entry). On 0 the table stays as it was.
    int Load();
    void Clear() { entries_.clear(); }
    bool IsEmpty() const { return entries_.empty(); }
    std::size_t GetCount() const { return entries_.size(); }

    // The text of the first entry with exactly this key; the key itself when
    // no entry has it; "" when the table is empty.
    std::string Translate(const std::string& key) const;
    // TranslateDefaultEx with the marker.
    std::string TranslateDefault(const std::string& englishText) const;
    // Maps an English menu caption to its key through the built-in table and
    // translates the key; otherwise gives the caption, followed by
    // "Not translated!!" when marked.
    std::string TranslateDefaultEx(const std::string& englishText, bool mark) const;

    // The table as key=text lines.
    std::string ToText() const;
    bool Save() const;

    // Splits the translation text into entries. False when the parse stops
    // before the end at text that is not blank.
    static bool ParseEntries(std::string_view text, std::vector<CLanguage>& entries);

private:
    const CLanguage* Find(std::string_view key) const;

    std::string filePath_;
    std::vector<CLanguage> entries_;
};
