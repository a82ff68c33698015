#pragma once
// Owning work on the record lists (a vector of unique_ptr that owns its
// records). A position is an index; std::nullopt stands for no position.
// A record leaves the list before it is destroyed, so a destructor that
// looks at the list never sees a dangling entry.
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
using ObjectList = std::vector<std::unique_ptr<T>>;

// Removes the entry at the position and frees its record (an empty entry is
// only removed). False, and nothing changed, for a position outside the list.
template <class T>
bool DeleteListItemAt(ObjectList<T>& list, std::size_t position)
{
    if (position >= list.size())
        return false;
    std::unique_ptr<T> doomed = std::move(list[position]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

// Empties the list, freeing its records from the head on.
template <class T>
void DeleteAllListItems(ObjectList<T>& list)
{
    ObjectList<T> doomed;
    doomed.swap(list);
    for (auto& record : doomed)
        record.reset();
}

// Inserts before the position, or appends when there is none. A position
// past the end appends too, so the record is never lost. Returns the index
// the record got.
template <class T>
std::size_t InsertListItem(std::optional<std::size_t> position, ObjectList<T>& list, std::unique_ptr<T> record)
{
    const std::size_t at = position && *position < list.size() ? *position : list.size();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
    return at;
}

// The texts that textOf gives for each record (a member function such as
// &CRecord::ToXml, or any callable), joined in list order; empty entries are
// skipped.
template <class T, class TextOf>
    requires std::convertible_to<std::invoke_result_t<TextOf&, const T&>, std::string>
std::string JoinListItemTexts(const ObjectList<T>& list, TextOf textOf)
{
    std::string out;
    for (const auto& record : list) {
        if (record)
            out += std::invoke(textOf, std::as_const(*record));
    }
    return out;
}
