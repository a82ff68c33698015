#pragma once
// The program's log: one plain-text file "\KELXmlV2\Log\trekmate.log" under
// a storage root, one byte per character, one entry per line. Logging never
// disturbs the work: an entry that cannot be written is lost silently.
// Entries from several threads never interleave.
#include <string>
#include <string_view>

// The log file of a storage root ("" for the device's own storage).
std::string LogFilePath(std::string_view storageRoot);

// Appends the message, with " date/time : " and GetNowText when asked,
// and a line feed.
void WriteLog(std::string_view storageRoot, std::string_view message, bool withTime);
// WriteLog into the document's storage, only while debug mode is on; with it
// off no file is touched.
void WriteDebugLog(std::string_view message, bool withTime);

// The short date of the program's locale, a blank and "HH:mm:ss".
std::string GetNowText();
// "yyyyMMddHHmmss".
std::string GetTimestamp();

// Deletes every file that the pattern ("\Storage Card\KELXmlV2\Log\*.log")
// finds in its folder; a file that cannot be deleted is skipped.
void DeleteLogFilesByPattern(std::string_view pattern);
// Copies every file of the source folder into the target folder under the
// same name, replacing what is there; both end with a backslash. A file that
// cannot be copied is skipped.
void CopyFolderFiles(std::string_view sourceFolder, std::string_view targetFolder);
