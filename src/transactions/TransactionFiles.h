#pragma once
// What the transaction lists share about their files: names built from ids,
// the read of Work before Export, and what becomes of a file that does not
// parse. Such a file is never overwritten and never lost: it is renamed in
// its folder, "RouteTransaction_1234.xml" to
// "RouteTransaction_1234-unreadable-yyyyMMddHHmmss.bad", a name that no load,
// upload, key move or key delete ("*_1234.*") takes up; the rename is logged,
// the next folder is read as if the file were missing (an older Export copy
// is better than no lines, and the next save would otherwise move a shorter
// list over it), and the Load reports load_result::kFailed. When even the
// rename fails, the file stays where it is and the list refuses to write over
// it. A file that is there and cannot be read at all (permissions, an I/O
// error) is treated the same way at once: it stays, the Load reports
// kFailed, and the list never writes over it.
#include "data/ListFile.h"
#include "foundation/XmlElement.h"

#include <string>
#include <vector>

struct TransactionDocument {
    // kRead, kNothing (no text anywhere) or kFailed (a file did not parse).
    int result = load_result::kNothing;
    CXmlElement root;       // the document element of the file read; null when none was
    std::string path;       // the file read
    std::string stuckPath;  // a file that could not be read or set aside
};

// Reads the first of the paths that gives a non-empty text and parses it; an
// unreadable one is set aside and the next path is read.
// logRoot is the storage root whose log takes the report ("" or "\Storage Card").
TransactionDocument ReadTransactionDocument(const std::string& logRoot, const std::vector<std::string>& paths);

// Renames an unreadable file aside; the new path, or "" when it stays in place.
std::string SetAsideUnreadableFile(const std::string& logRoot, const std::string& path);

// An id that becomes part of a file name: no separator, "..", "*" or "?".
// A refusal is logged with what the id was for.
bool CheckTransactionId(const std::string& logRoot, const std::string& id, const std::string& what);

// Writes the file text through the safe write (Windows-1252); a failure is
// logged and reported by the result.
bool WriteTransactionFile(const std::string& logRoot, const std::string& path, const std::string& text);

// True when the path has the stuck file's name, in Work or in Export: the
// Work file moves over the Export copy later, so neither may be written. Asked
// right before a write, so a true answer is noted as the last failed write.
bool IsStuckFile(const std::string& path, const std::string& stuckPath);
