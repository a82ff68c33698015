#pragma once
// What the wearer screens show, kept while the program runs so that the
// wearer list can be rebuilt when the driver comes back to it: the wearer
// lines in number order, the rows of the list as last displayed, and the
// marks that flag wearers and product rows. Nothing of it is stored.
#include "data/WearerLine.h"
#include "data/WearerMark.h"
#include "data/WearerPair.h"
#include "foundation/ObjectList.h"

#include <string>

class CWearerIndex {
public:
    CWearerIndex() = default;
    CWearerIndex(const CWearerIndex&) = delete;
    CWearerIndex& operator=(const CWearerIndex&) = delete;
    ~CWearerIndex() { ClearAll(); }

    // Inserts after every line whose number is not greater.
    void AddWearerLine(double number, const std::string& text);
    const ObjectList<CWearerLine>& GetWearerLines() const { return m_lines; }
    void ClearWearerLines() { DeleteAllListItems(m_lines); }
    // The largest line number; 0 when there is none above 0.
    double GetHighestNumber() const;
    // Deletes the first line with the number (true when there was one), and
    // then the marks of the wearer whose line text is given, except a mark
    // of an inactive wearer.
    bool RemoveWearerLine(double number, const std::string& text);

    void AddPair(const std::string& key, const std::string& text);
    const ObjectList<CWearerPair>& GetPairs() const { return m_pairs; }
    void ClearPairs() { DeleteAllListItems(m_pairs); }

    void AddMark(const std::string& key, const std::string& text, int kind);
    const ObjectList<CWearerMark>& GetMarks() const { return m_marks; }
    void ClearMarks() { DeleteAllListItems(m_marks); }
    // The kind of the first mark of the row, or -1. A wearer row (a key
    // that does not begin with a blank) is found by its key; a product row
    // by its key and its wearer's line text.
    int FindMark(const std::string& key, const std::string& text) const;
    // Deletes the marks of the product rows of the wearer whose line text is
    // given; the wearer's own mark stays.
    void RemoveProductMarks(const std::string& text);

    // The first wearer number above 0 that the displayed rows (or, with no
    // rows, the wearer lines) leave free; one above the last when there is
    // no gap.
    double GetFirstFreeNumber() const;

    // The longest wearer number that a number column of the width holds.
    static int GetFittingNumberLength(int width);
    // The width of the number column for wearer numbers of the length: 16
    // up to 7 characters, 2 more for each further one.
    static int GetNumberColumnWidth(int length);

    void ClearAll();

private:
    ObjectList<CWearerLine> m_lines;
    ObjectList<CWearerPair> m_pairs;
    ObjectList<CWearerMark> m_marks;
};
