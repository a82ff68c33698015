#pragma once
// The clean count of one customer, "CleanCounts_<customer>.xml" in the data
// folder: read at every Load, written back by Save when the clean-count
// screen closes. Load and Save name the file from the same customer number
// (written "%.0f"), so a count is always written back where it was read.
#include "data/CleanCount.h"
#include "data/RecordList.h"

#include <memory>
#include <string>

class CCleanCountMgr : public CRecordList<CCleanCount> {
public:
    // 1 read, 0 no file (the list is empty), -1 a file that does not parse.
    int Load(double customerNumber);
    // Writes the list, one byte per character, through the safe write. False
    // when the file cannot be written, and when the last Load found this
    // file unreadable (it is left as it is).
    bool Save(double customerNumber) const;

    // "<CleanCounts>", every line's element, "\r\n</CleanCounts>".
    std::string ToXml() const;

    // Appends at the tail; the list owns the line.
    void AddLine(std::unique_ptr<CCleanCount> line);

    static const ListFileRule kFile;
};
