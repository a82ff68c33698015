#pragma once
// Reading the data folder's XML files and writing 8-bit text files.
// Files hold Windows-1252 text; the program's text is UTF-8.
#include "foundation/XmlElement.h"
#include "platform/FileResult.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct TextFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TextFileHandle = std::unique_ptr<std::FILE, TextFileCloser>;

// The document element; the null element when the text does not parse.
// No DTD is processed and no external entity is ever fetched.
CXmlElement ParseXml(std::string_view text);
// As ParseXml, for a text that is needed no more: it is parsed where it lies
// instead of copied, and lives as long as the document.
CXmlElement ParseXmlInPlace(std::string text);

std::string GetXmlTagName(const CXmlElement& element);
std::string GetXmlAttribute(const CXmlElement& element, const char* name);
// The attribute's leading whole number, decimal even with leading zeros
// ("010" is 10), hexadecimal behind "0x"; the default when it has none.
int GetXmlAttributeInt(const CXmlElement& element, const char* name, int defaultValue);
// The same of an attribute's value read already.
int XmlIntOf(std::string_view value, int defaultValue);
CXmlElement FindXmlChild(const CXmlElement& element, const char* name);
std::string GetXmlText(const CXmlElement& element);
std::string GetXmlChildText(const CXmlElement& element, const char* name);

// Whole file as UTF-8 text with every CR and U+0003 removed; "" when the file
// cannot be opened or read. Paths are device paths.
std::string ReadXmlFile(std::string_view path);
std::string ReadTextFile(std::string_view path);

// A file's text as ReadTextFile gives it, or why it could not be read. A
// missing file reads as "" and is no failure; a file that is there and
// cannot be read (permissions, an I/O error) is, and a loader must keep it
// and never write over it, as it does with a file that does not parse.
struct TextRead {
    std::string text;
    bool failed = false;
    std::string error;  // why, when failed
};
TextRead ReadTextFileOrFailure(std::string_view path);
// The same for bytes already read (DeviceFile::Read or ReadEach).
TextRead TextOfRead(FileBytes read);

// The file opened for reading; none when it cannot be opened or is a folder
// (errno then tells a missing file, ENOENT, from one that cannot be opened).
// Opening never waits: a named pipe, a socket or a device in the file's
// place is a file that cannot be opened.
TextFileHandle OpenTextFile(std::string_view path);
// The rest of an open file's text, CR and U+0003 removed; closes the file.
// A zero byte ends only the 1023-byte piece that it stands in.
std::string ReadOpenFile(TextFileHandle file);
// The same, with a read error reported instead of a shortened text.
TextRead ReadOpenFileOrFailure(TextFileHandle file);
// True when OpenTextFile gave none because there is no such file, false when
// the file is there and could not be opened; call right after OpenTextFile.
bool OpenFailedAsMissing();
// True when the file's text holds the given text (the download asks for
// "<INIT>N</INIT>"), and when the file cannot be opened; false for "".
bool FileContainsInitN(std::string_view path, std::string_view text);

// Writes the text as Windows-1252 through the safe write; false on failure.
bool WriteTextFile(std::string_view path, std::string_view text);
