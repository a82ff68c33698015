/*
 * Maintains three owned lists: wearer lines sorted by number, displayed rows, and marks. The first
 * character of a key tells the rows apart: a blank begins a product row, anything else a wearer
 * row. Marks refer to wearers by line text, not by number, so callers must pass the same text to
 * add, find and remove them. The search for a free number reads the displayed rows and falls back
 * to the lines when there are none.
 */
#include "data/WearerIndex.h"

#include "foundation/TextConvert.h"

#include <algorithm>
#include <memory>

namespace {

bool IsProductRow(const std::string& key)
{
    return !key.empty() && key[0] == ' ';
}

// The wearer number that a row's key begins with.
double KeyNumber(const std::string& key)
{
    return StringToDouble(key.substr(0, key.find(' ')));
}

// Walks ascending numbers from 0 and gives the first one left out.
class FreeNumber {
public:
    // False once a gap is found.
    bool Take(double number)
    {
        // With 1, 2, 4 the step from 2 to 4 is 2, so the walk stops with 2 as the previous number
        // and Result gives 3. Repeated numbers pass, as their step is 0.
        if (number - m_previous > 1)
            return false;
        m_previous = number;
        return true;
    }
    double Result() const { return m_previous + 1; }

private:
    double m_previous = 0;
};

}  // namespace

void CWearerIndex::AddWearerLine(double number, const std::string& text)
{
    const auto at = std::find_if(m_lines.begin(), m_lines.end(),
                                 [&](const auto& line) { return line->GetNumber() > number; });
    m_lines.insert(at, std::make_unique<CWearerLine>(number, text));
}

double CWearerIndex::GetHighestNumber() const
{
    double highest = 0;
    for (const auto& line : m_lines)
        highest = std::max(highest, line->GetNumber());
    return highest;
}

bool CWearerIndex::RemoveWearerLine(double number, const std::string& text)
{
    const auto line =
        std::find_if(m_lines.begin(), m_lines.end(), [&](const auto& entry) { return entry->GetNumber() == number; });
    const bool found = line != m_lines.end();
    if (found)
        DeleteListItemAt(m_lines, static_cast<std::size_t>(line - m_lines.begin()));
    // This runs even when no line had the number. A mark with an empty text is matched by its key
    // instead.
    std::erase_if(m_marks, [&](const auto& mark) {
        if (mark->GetKind() == CWearerMark::kInactive)
            return false;
        return mark->GetText() == text || (mark->GetText().empty() && mark->GetKey() == text);
    });
    return found;
}

void CWearerIndex::AddPair(const std::string& key, const std::string& text)
{
    m_pairs.push_back(std::make_unique<CWearerPair>(key, text));
}

void CWearerIndex::AddMark(const std::string& key, const std::string& text, int kind)
{
    m_marks.push_back(std::make_unique<CWearerMark>(key, text, kind));
}

int CWearerIndex::FindMark(const std::string& key, const std::string& text) const
{
    const bool productRow = IsProductRow(key);
    for (const auto& mark : m_marks) {
        if (mark->GetKey() == key && (!productRow || mark->GetText() == text))
            return mark->GetKind();
    }
    return -1;
}

void CWearerIndex::RemoveProductMarks(const std::string& text)
{
    std::erase_if(m_marks, [&](const auto& mark) {
        const std::string key = mark->GetKey();
        // The wearer's own mark has the same key and text, so key != text spares it.
        return mark->GetText() == text && !key.empty() && key != text;
    });
}

double CWearerIndex::GetFirstFreeNumber() const
{
    FreeNumber free;
    if (!m_pairs.empty()) {
        for (const auto& pair : m_pairs) {
            if (!IsProductRow(pair->GetKey()) && !free.Take(KeyNumber(pair->GetKey())))
                break;
        }
    } else {
        for (const auto& line : m_lines) {
            if (!free.Take(line->GetNumber()))
                break;
        }
    }
    return free.Result();
}

int CWearerIndex::GetFittingNumberLength(int width)
{
    // Inverse of GetNumberColumnWidth from 16 up: width 20 gives 4 / 2 + 7 = 9, and length 9 gives
    // 2 * 2 + 16 = 20. An odd width rounds down, so 19 gives 8.
    return (width - 16) / 2 + 7;
}

int CWearerIndex::GetNumberColumnWidth(int length)
{
    return length < 7 ? 16 : 2 * (length - 7) + 16;
}

void CWearerIndex::ClearAll()
{
    ClearWearerLines();
    ClearMarks();
    ClearPairs();
}
