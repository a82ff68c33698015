#pragma once
// The per-list rules of the one load that every record list shares
// (CRecordList::LoadRecords): how the file is named and when a Load reads
// nothing because the same file is in memory already.
#include "foundation/XmlElement.h"
#include "foundation/XmlFile.h"

#include <string>
#include <string_view>

// Whether "_" + key goes into the file name.
enum class KeyInName { Always, WhenNotEmpty, Never };

// When a Load of the key (and customer) that is loaded already reads nothing:
// only while the list holds records, even when it is empty, or never.
enum class LoadSkip { SameKeyWhileNotEmpty, SameKey, Never };

struct ListFileRule {
    std::string_view stem;  // "Department_", "AdjReason", "Frequency"
    bool byCustomer = false;  // the customer number "%.0f" follows the stem
    KeyInName keyInName = KeyInName::WhenNotEmpty;
    LoadSkip skip = LoadSkip::SameKeyWhileNotEmpty;
};

// The results of a Load.
namespace load_result {
inline constexpr int kRead = 1;     // the file was read and parsed
inline constexpr int kNothing = 0;  // skipped, no file, or an empty file
inline constexpr int kFailed = -1;  // the file cannot be read or parsed, or its name would be unsafe
}  // namespace load_result

// "Department_1234_R17.xml"; the customer is ignored unless the rule has one.
std::string ListFileName(const ListFileRule& rule, double customer, std::string_view key);
// folder + "\KELXmlV2\" + the file name.
std::string ListFilePath(std::string_view folder, const ListFileRule& rule, double customer,
                         std::string_view key);

// A list file read and parsed: kNothing (null root) when the file is missing
// or empty, kFailed (null root, logged) when it cannot be read or its text
// does not parse, kRead with the document element otherwise.
struct ListDocument {
    int result = load_result::kNothing;
    CXmlElement root;
};
ListDocument ReadListDocument(const std::string& path);

// The two steps of ReadListDocument, for a loader that can read a simple
// text itself and parses only what it cannot: the file's text (kRead), or
// kNothing / kFailed (logged) as above with no text; then the parse of it.
struct ListText {
    int result = load_result::kNothing;
    std::string text;
};
ListText ReadListText(const std::string& path);
// The same for a file already read.
ListText ListTextOf(const std::string& path, TextRead read);
ListDocument ParseListText(const std::string& path, std::string text);

// Keys and ids become parts of file names: one that holds a separator, "..",
// "*" or "?" is refused, and the refusal is logged with what it was for.
bool CheckNamePart(std::string_view part, std::string_view what);
