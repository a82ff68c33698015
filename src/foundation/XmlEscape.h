#pragma once
// Escaping on the border between the program's texts and XML attribute values.
#include "platform/FileResult.h"

#include <string>
#include <string_view>

std::string XmlEscape(std::string_view text);
std::string XmlUnescape(std::string_view text);
std::string XmlEscapeKeepAmp(std::string_view text);
std::string MaskXmlForUpload(std::string_view text);
// ` name="value"`, the value escaped: one attribute of a record being built.
std::string XmlAttribute(std::string_view name, std::string_view value);

// Writes a received record (characters [start, start + length) of the record
// text) as one byte per character, optionally wrapped in <tag>...</tag>, with
// the payload's marker characters U+00A1/U+00A2 turned back into < and >. A
// character that no byte reads back as (U+0080-U+009F, above U+00FF) becomes
// a numeric character reference. A record holding the character 0 is refused
// and nothing is written; so is a file that cannot be written: the result
// says why.
FileResult WriteXmlRecordFile(std::u32string_view tag, int tagLength, std::u32string_view record, int start,
                        int length, std::string_view path);
