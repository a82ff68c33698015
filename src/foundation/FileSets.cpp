/*
 * Finds files in one folder by name pattern, then moves, copies, deletes or lists them and tallies
 * the outcome. Folders, keys and prefixes are checked before a pattern reaches DeviceFile::List,
 * and a refusal travels up as an absent list, which the operations turn into a refused result.
 * Otherwise ForEachName hands the names one by one to a small lambda that does the file operation
 * and passes its outcome to Count. No state is kept here between calls, so a caller learns of a
 * partial failure from the returned FileSetResult.
 */
#include "foundation/FileSets.h"

#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/Utf8.h"

#include <optional>

namespace {

bool HasSeparatorOrParent(std::string_view text)
{
    // The explicit length 3 brings the NUL into the searched set; without it the view would end
    // before the NUL.
    return text.find_first_of(std::string_view("\\/\0", 3)) != std::string_view::npos ||
           text.find("..") != std::string_view::npos;
}

bool EndsWithSeparator(std::string_view folder)
{
    return !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
}

// A folder that the file layer can reach and that a name can follow.
bool IsUsableFolder(const std::string& folder)
{
    // Callers append the name directly, so without the closing separator "Data" and "a.xml" would
    // become "Dataa.xml".
    return EndsWithSeparator(folder) && !DevicePath::ToHost(folder).empty();
}

// The files of the folder matching the pattern, or none when the folder or
// the pattern is refused.
std::optional<std::vector<std::string>> Search(const std::string& folder, const std::string& pattern)
{
    // nullopt means refused and an empty list means nothing matched; callers report the two
    // differently, so keep them apart.
    if (!IsUsableFolder(folder) || !IsSafeNamePattern(pattern))
        return std::nullopt;
    return DeviceFile::List(folder, pattern, DeviceFile::Kind::Files);
}

// A prefix that ends inside a name component ("GarmentFlags_5") must end that
// component: stop 5 must not take the files of stop 57.
bool EndsAtComponent(const std::string& prefix, const std::string& name)
{
    if (prefix.empty() || prefix.back() == '_' || prefix.back() == '.')
        return true;
    // Compared in characters, not bytes, so prefixes with non-ASCII letters line up.
    // "GarmentFlags_5" has 14 characters: in "GarmentFlags_57_12.xml" the character at index 14 is
    // '7' and the file is dropped, in "GarmentFlags_5_12.xml" it is '_' and the file stays.
    const std::u32string chars = utf8::Decode(name);
    const std::size_t length = utf8::Length(prefix);
    return chars.size() <= length || chars[length] == U'_' || chars[length] == U'.';
}

// The files prefix + tail, or none when refused.
std::optional<std::vector<std::string>> SearchPrefixed(const std::string& folder, const std::string& prefix,
                                                       const std::string& tail)
{
    // The prefix is checked alone because Search accepts wildcards: a "*" inside the prefix would
    // pass there and widen the match.
    if (!IsSafeNamePart(prefix))
        return std::nullopt;
    auto names = Search(folder, prefix + tail);
    if (names)
        std::erase_if(*names, [&](const std::string& name) { return !EndsAtComponent(prefix, name); });
    return names;
}

void Count(FileSetResult& result, const FileResult& step)
{
    if (step)
        ++result.done;
    else
        ++result.failed;
}

// The list of names is complete before the first file is touched, so moving or deleting does not
// disturb the search. A failed file is counted and the loop goes on with the next one.
template <typename Each>
FileSetResult ForEachName(const std::optional<std::vector<std::string>>& names, Each&& each)
{
    if (!names)
        return FileSetResult::Refused();
    FileSetResult result;
    for (const std::string& name : *names)
        each(result, name);
    return result;
}

template <typename Each>
FileSetResult ForEachFile(const std::string& folder, const std::string& pattern, Each&& each)
{
    return ForEachName(Search(folder, pattern), each);
}

FileSetResult MoveMatching(const std::string& from, const std::string& to, const std::string& pattern)
{
    // Only the target needs a check here; Search checks the source folder and the pattern. It
    // comes first, so a bad target leaves every source file untouched.
    if (!IsUsableFolder(to))
        return FileSetResult::Refused();
    return ForEachFile(from, pattern, [&](FileSetResult& result, const std::string& name) {
        Count(result, DeviceFile::Move(from + name, to + name, true));
    });
}

FileSetResult DeleteMatching(const std::string& folder, const std::string& pattern)
{
    return ForEachFile(folder, pattern, [&](FileSetResult& result, const std::string& name) {
        Count(result, DeviceFile::Remove(folder + name));
    });
}

// Copies without replacing; an existing target is skipped, not failed.
void CopyNew(FileSetResult& result, const std::string& from, const std::string& to, bool thenDelete)
{
    // Tested ahead of the copy so that an existing target counts as skipped; left to Copy or Move
    // it would go through Count, which knows only done and failed.
    if (DeviceFile::Exists(to)) {
        ++result.skipped;
        return;
    }
    Count(result, thenDelete ? DeviceFile::Move(from, to, false) : DeviceFile::Copy(from, to, false));
}

// The "_" before and the "." after the key pin it as the last component before a dot: key "12"
// gives "*_12.*", which finds "Inv_12.xml" but neither "Inv_112.xml" nor "Inv_12_3.xml".
std::string KeyPattern(const std::string& key)
{
    return "*_" + key + ".*";
}

}  // namespace

bool IsSafeNamePart(std::string_view text)
{
    return !HasSeparatorOrParent(text) && text.find_first_of("*?") == std::string_view::npos;
}

bool IsSafeNamePattern(std::string_view pattern)
{
    return !pattern.empty() && !HasSeparatorOrParent(pattern);
}

FileSetResult MoveAllFiles(const std::string& from, const std::string& to)
{
    return MoveMatching(from, to, "*.*");
}

// Runs two independent steps and adds up their counts. A refused key only sets the flag, and the
// second step still runs, so a refused result can come with files already moved.
FileSetResult MoveKeyedFiles(const std::string& from, const std::string& to, const std::string& key, int number,
                             const std::string& name)
{
    FileSetResult result;
    if (!key.empty() && IsSafeNamePart(key))
        result += MoveMatching(from, to, KeyPattern(key));
    else
        result.refused = true;

    // The target is checked again because this step calls DeviceFile::Move itself instead of going
    // through MoveMatching.
    if (!IsSafeNamePart(name) || !IsUsableFolder(to)) {
        result.refused = true;
        return result;
    }
    // Number 5 and name "Stop" search for "*_5_Stop.xml". The search runs after the keyed move, so
    // files that step has taken away are no longer found.
    const auto found = Search(from, "*_" + std::to_string(number) + "_" + name + ".xml");
    if (!found) {
        result.refused = true;
        return result;
    }
    // Only the first match moves; further matches stay where they are.
    if (!found->empty())
        Count(result, DeviceFile::Move(from + found->front(), to + found->front(), true));
    return result;
}

FileSetResult TransferFiles(const std::string& from, const std::string& to, bool move, const std::string& prefix)
{
    (void)move;
    if (!IsUsableFolder(to))
        return FileSetResult::Refused();
    return ForEachName(SearchPrefixed(from, prefix, "*.*"), [&](FileSetResult& result, const std::string& name) {
        // The configuration stays in the old place too: the caller removes it.
        const bool onlyCopy = name.find("Config.xml") != std::string::npos;
        // The last argument asks for the source to be deleted, so a configuration file takes the
        // Copy branch and counts as done although its source remains.
        CopyNew(result, from + name, to + name, !onlyCopy);
    });
}

FileSetResult TransferAllFiles(const std::string& from, const std::string& to, bool move)
{
    return TransferFiles(from, to, move, "");
}

bool FilesExist(const std::string& folder, const std::string& prefix)
{
    return !ListFiles(folder, prefix).empty();
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& prefix)
{
    // A refusal becomes an empty list here, so callers of this function and of FilesExist cannot
    // tell it from a folder without matches.
    return SearchPrefixed(folder, prefix, "*.*").value_or(std::vector<std::string>{});
}

std::string GetFileNameList(const std::string& folder, const std::string& prefix, const std::string& pattern)
{
    // Checked before joining, because an empty pattern behind a non-empty prefix would pass the
    // check in Search.
    if (!IsSafeNamePattern(pattern))
        return {};
    std::string list;
    // The separator precedes each name, the first included: two files give ", a.xml, b.xml".
    for (const std::string& name : SearchPrefixed(folder, prefix, pattern).value_or(std::vector<std::string>{}))
        list += ", " + name;
    return list;
}

FileSetResult ClearFolder(const std::string& from, const std::string& to, bool copyFirst)
{
    if (copyFirst)
        return MoveMatching(from, to, "*.*");
    return DeleteMatching(from, "*.*");
}

FileSetResult DeleteFilesByPattern(const std::string& pattern)
{
    const std::size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string::npos)
        return FileSetResult::Refused();
    // The separator stays with the folder part, as IsUsableFolder demands it: "\Data\Inv_*.bmp"
    // splits into "\Data\" and "Inv_*.bmp". A text ending in a separator leaves an empty name
    // pattern, which Search refuses.
    return DeleteMatching(pattern.substr(0, cut + 1), pattern.substr(cut + 1));
}

FileSetResult DeleteDataFiles(const std::string& root, const std::string& pattern)
{
    // The root is given without a closing separator, since one is added here.
    return DeleteMatching(root + "\\KELXmlV2\\", pattern);
}

FileSetResult DeleteXmlFiles(const std::string& root)
{
    return DeleteDataFiles(root, "*.xml");
}

FileSetResult DeleteKeyFilesEx(const std::string& folder, const std::string& key, bool keepContractProducts)
{
    if (key.empty() || !IsSafeNamePart(key))
        return FileSetResult::Refused();
    return ForEachFile(folder, KeyPattern(key), [&](FileSetResult& result, const std::string& name) {
        const std::string path = folder + name;
        // The whole path is tested, so a folder with "ContractProduct" in its own name keeps all
        // of its matching files.
        if (keepContractProducts && path.find("ContractProduct") != std::string::npos)
            ++result.skipped;
        else
            Count(result, DeviceFile::Remove(path));
    });
}

FileSetResult DeleteKeyFiles(const std::string& folder, const std::string& key)
{
    return DeleteKeyFilesEx(folder, key, false);
}

FileSetResult DeleteAllFiles(const std::string& folder)
{
    return DeleteMatching(folder, "*.*");
}

bool IsSafeStopKey(std::string_view stopId, std::string_view routeId)
{
    // Emptiness is tested separately because IsSafeNamePart accepts the empty text.
    return !stopId.empty() && !routeId.empty() && IsSafeNamePart(stopId) && IsSafeNamePart(routeId);
}
