#pragma once
// What the transaction lists share about their files: names built from ids,
// the read of Work before Export, and what becomes of a file that cannot be
// taken as it is. Every list writes its file whole, with at least its root
// tags, through the safe write. So a file that is there and cannot be read
// (permissions, an I/O error, a folder, a named pipe or a device in its
// place), is empty, or does not parse (cut short or damaged) has lost
// records that no other file holds: it stays where it is, untouched, the
// Load reports load_result::kFailed with no records, nothing behind it is
// read (an older Export copy would later be saved over it without what it
// lost), and the list refuses every write of that name, in Work and in
// Export, until a Load finds it whole again. The refusal is kept as the
// step's failed write, naming the kept file, so the driver is told.
#include "data/ListFile.h"
#include "foundation/XmlElement.h"

#include <string>
#include <vector>

struct TransactionDocument {
    // kRead, kNothing (no file anywhere) or kFailed (a file that is kept).
    int result = load_result::kNothing;
    CXmlElement root;       // the document element of the file read; null when none was
    std::string path;       // the file read
    std::string stuckPath;  // the file that is kept and never written over
};

// Reads the first of the paths that is there and parses it; one that cannot
// be taken as it is ends the search (logged, see above).
// logRoot is the storage root whose log takes the report ("" or "\Storage Card").
TransactionDocument ReadTransactionDocument(const std::string& logRoot, const std::vector<std::string>& paths);

// Renames a file that does not parse aside (the move to Export, before a
// newer copy replaces it); the new path, or "" when it stays in place.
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
