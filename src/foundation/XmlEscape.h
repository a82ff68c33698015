#pragma once
// Escaping on the border between the program's texts and XML attribute values.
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
// the payload's marker characters U+00A1/U+00A2 turned back into < and >.
// False when the file cannot be written.
bool WriteXmlRecordFile(std::u32string_view tag, int tagLength, std::u32string_view record, int start,
                        int length, std::string_view path);
