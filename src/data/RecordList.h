#pragma once
// A list that owns its records and loads them from one file of the data
// folder. Every list of master data is one of these; what differs between
// them is given to LoadRecords as rules: the file name and key, when a Load
// reads nothing, how one record is read, and the order of the records.
//
// A Load:
//  1. refuses a key that cannot be part of a file name (logged; the list is
//     emptied and remembers no key);
//  2. reads nothing when the rule's skip test holds for the key (and
//     customer) loaded already;
//  3. remembers the key and customer, empties the list and reads the file:
//     no file or an empty one gives kNothing; a file that does not parse
//     gives kFailed, and Save refuses to overwrite it until the next Load;
//  4. reads one record per child node of the document element (a reader
//     may discard one by returning null), puts them in the list's order when
//     it has one, and returns kRead. A list may read the text itself
//     instead (ScanRecords) when it is of a simple form; it then reads the
//     records that the parsed tree would give.
#include "data/DataList.h"
#include "data/ListFile.h"
#include "data/RecordFields.h"
#include "foundation/AddressOrder.h"
#include "foundation/ObjectList.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FreedMemory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class CRecordList : public CDataList {
public:
    using Records = ObjectList<T>;

    ~CRecordList() override { FreeRecords(); }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    // The record at the position, or null outside the list.
    T* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
    }
    const Records& GetRecords() const { return m_records; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    void DeleteAll() override { FreeRecords(); }
    void DeleteAt(int index)
    {
        if (index >= 0)
            DeleteListItemAt(m_records, static_cast<std::size_t>(index));
    }

    void ResetLoadedKey() override
    {
        CDataList::ResetLoadedKey();
        m_loaded = false;
        m_loadedCustomer.reset();
    }

protected:
    using ReadRecord = std::function<std::unique_ptr<T>(const CXmlElement&)>;
    // True when the first record belongs before the second; records that
    // compare equal keep their order.
    using Before = std::function<bool(const T&, const T&)>;

    // Reads every record straight from a file's text into the list, or gives
    // false for a text it cannot read exactly as the parsed tree is read: the
    // list then drops what it added, and parses the text and reads it by the
    // ReadRecord.
    using ScanRecords = std::function<bool(const std::string& text, Records& records)>;

    // Reads the records in file order.
    int LoadRecords(const ListFileRule& rule, double customer, const std::string& key, const ReadRecord& read)
    {
        return LoadRecords(rule, customer, key, nullptr, read);
    }

    int LoadRecords(const ListFileRule& rule, double customer, const std::string& key, const ScanRecords& scan,
                    const ReadRecord& read)
    {
        const int result = LoadUnordered(rule, customer, key, scan, read);
        ReturnLargeListMemory(result);
        return result;
    }

    // Reads the records and puts them in ascending order of keyOf(record);
    // records with equal keys keep file order, as if each had been inserted
    // after the ones already read that do not belong behind it.
    template <class KeyOf, class Less = std::less<>>
    int LoadRecords(const ListFileRule& rule, double customer, const std::string& key, const ReadRecord& read,
                    KeyOf keyOf, Less less = {})
    {
        return LoadRecords(rule, customer, key, nullptr, read, keyOf, less);
    }

    template <class KeyOf, class Less = std::less<>>
    int LoadRecords(const ListFileRule& rule, double customer, const std::string& key, const ScanRecords& scan,
                    const ReadRecord& read, KeyOf keyOf, Less less = {})
    {
        const int result = LoadUnordered(rule, customer, key, scan, read);
        if (result == load_result::kRead)
            SortStable(keyOf, less);
        ReturnLargeListMemory(result);
        return result;
    }

    // Inserts after every record that does not belong behind it.
    void InsertOrdered(std::unique_ptr<T> record, const Before& before)
    {
        const auto at = std::upper_bound(m_records.begin(), m_records.end(), record,
                                         [&](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                                             return before(*a, *b);
                                         });
        m_records.insert(at, std::move(record));
    }

    void Append(std::unique_ptr<T> record) { m_records.push_back(std::move(record)); }

    // The first record that matches, in list order, or null.
    template <class Match>
    T* FindFirst(Match match) const
    {
        for (const auto& record : m_records) {
            if (match(*record))
                return record.get();
        }
        return nullptr;
    }

    // False for the file that the last Load found unreadable: writing the
    // list over it would destroy what may still be recovered from it.
    bool MayWrite(const std::string& path) const
    {
        if (m_unparsedPath.empty() || !DevicePath::SameName(path, m_unparsedPath))
            return true;
        DeviceFile::RefuseWrite(path, "it could not be read and is kept as it is");
        return false;
    }

private:
    // The Load up to the records read in file order.
    int LoadUnordered(const ListFileRule& rule, double customer, const std::string& key, const ScanRecords& scan,
                      const ReadRecord& read)
    {
        if (!CheckNamePart(key, std::string("key of ") + std::string(rule.stem))) {
            DeleteAll();
            ResetLoadedKey();
            m_unparsedPath.clear();
            return load_result::kFailed;
        }
        if (SkipsLoad(rule, customer, key))
            return load_result::kNothing;
        SetLoadedKey(key);
        m_loaded = true;
        if (rule.byCustomer)
            m_loadedCustomer = customer;
        DeleteAll();
        m_unparsedPath.clear();
        return ReadFile(ListFilePath(GetFolder(), rule, customer, key), scan, read);
    }

    // The text, or the parsed tree, of a large file and the keys of its sort
    // are many times the size of its list; all are gone by now.
    void ReturnLargeListMemory(int result)
    {
        if (result == load_result::kRead && m_records.size() >= kLargeList)
            ReturnFreedMemory();
    }

    int ReadFile(const std::string& path, const ScanRecords& scan, const ReadRecord& read)
    {
        ListText file = ReadListText(path);
        if (file.result == load_result::kFailed)
            m_unparsedPath = path;
        if (file.result != load_result::kRead)
            return file.result;
        if (scan && scan(file.text, m_records)) {
            // Grown as the records came: the list keeps no spare room.
            m_records.shrink_to_fit();
            return load_result::kRead;
        }
        m_records.clear();
        return ReadParsed(path, std::move(file.text), read);
    }

    // Parses the text and reads one record per child node of its document
    // element; the tree is gone on return.
    int ReadParsed(const std::string& path, std::string text, const ReadRecord& read)
    {
        const ListDocument document = ParseListText(path, std::move(text));
        if (document.result == load_result::kFailed)
            m_unparsedPath = path;
        if (document.result != load_result::kRead)
            return document.result;
        m_records.reserve(static_cast<std::size_t>(document.root.GetChildCount()));
        ForEachChild(document.root, [&](const CXmlElement& element) {
            if (std::unique_ptr<T> record = read(element))
                m_records.push_back(std::move(record));
        });
        return load_result::kRead;
    }

    // Sorts an array of (key, position) pairs rather than the records, so
    // that comparing does not chase every record through memory.
    template <class KeyOf, class Less>
    void SortStable(KeyOf keyOf, Less less)
    {
        using Key = std::decay_t<decltype(keyOf(std::declval<const T&>()))>;
        if constexpr (std::is_same_v<Key, std::string_view> && std::is_same_v<Less, std::less<>>) {
            SortStableByText(keyOf);
        } else {
            std::vector<std::pair<Key, std::size_t>> keys;
            keys.reserve(m_records.size());
            bool sorted = true;
            for (std::size_t i = 0; i < m_records.size(); ++i) {
                keys.emplace_back(keyOf(*m_records[i]), i);
                sorted = sorted && (i == 0 || !less(keys[i].first, keys[i - 1].first));
            }
            if (sorted)
                return;
            std::stable_sort(keys.begin(), keys.end(),
                             [&](const auto& a, const auto& b) { return less(a.first, b.first); });
            Reorder(keys);
        }
    }

    // Text keys in byte order. Their first 16 bytes, held beside each entry
    // as two numbers, decide nearly every comparison without reading the
    // text itself from wherever its record lies.
    template <class KeyOf>
    void SortStableByText(KeyOf keyOf)
    {
        // The text itself is looked up through the record only for heads
        // that tie, which keeps the entries that the sort moves small.
        struct Entry {
            std::uint64_t head[2];
            std::uint32_t size;  // of the text, at most 17: any longer one counts as 17
            std::uint32_t second;
        };
        static_assert(sizeof(Entry) == 24);
        const auto before = [&](const Entry& a, const Entry& b) {
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
            // Equal heads of texts that fit in them: the shorter one is the
            // longer one's start, so it comes first.
            if (a.size <= 16 || b.size <= 16)
                return a.size < b.size;
            return keyOf(*m_records[a.second]) < keyOf(*m_records[b.second]);
        };
        std::vector<Entry> keys;
        keys.reserve(m_records.size());
        bool sorted = true;
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            const std::string_view text = keyOf(*m_records[i]);
            Entry entry{{0, 0}, static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), 17)),
                        static_cast<std::uint32_t>(i)};
            // Big-endian packing, zero-padded: the numbers order as the bytes do.
            for (std::size_t k = 0; k < 16 && k < text.size(); ++k)
                entry.head[k / 8] |= std::uint64_t(static_cast<unsigned char>(text[k])) << (56 - 8 * (k % 8));
            keys.push_back(entry);
            sorted = sorted && (i == 0 || !before(keys[i], keys[i - 1]));
        }
        if (!sorted) {
            std::stable_sort(keys.begin(), keys.end(), before);
            Reorder(keys);
        }
    }

    template <class Entries>
    void Reorder(const Entries& keys)
    {
        Records ordered;
        ordered.reserve(m_records.size());
        for (const auto& entry : keys)
            ordered.push_back(std::move(m_records[entry.second]));
        m_records.swap(ordered);
    }

    // Records are plain data whose destructors look at nothing else: they are
    // freed in the order of their addresses, which is about the order they
    // were read in, instead of the list's sorted order that jumps through
    // memory at every step.
    void FreeRecords()
    {
        std::vector<T*> doomed;
        {
            Records records;
            records.swap(m_records);
            doomed.reserve(records.size());
            for (std::unique_ptr<T>& record : records)
                doomed.push_back(record.release());
        }
        SortByAddress(doomed);
        for (T* record : doomed)
            delete record;
    }

    bool SkipsLoad(const ListFileRule& rule, double customer, const std::string& key) const
    {
        if (rule.skip == LoadSkip::Never || !m_loaded || key != GetLoadedKey())
            return false;
        if (rule.byCustomer && m_loadedCustomer != customer)
            return false;
        return rule.skip == LoadSkip::SameKey || !m_records.empty();
    }

    static constexpr std::size_t kLargeList = 1000;

    Records m_records;
    bool m_loaded = false;
    std::optional<double> m_loadedCustomer;
    std::string m_unparsedPath;
};
