/*
 * Keeps one key's texts in memory and rereads the XML only when the key changes; a new folder
 * alone does not trigger that, so ResetLoadedKey must come before a Load with the same key.
 */
#include "foundation/WordList.h"

#include "foundation/Log.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"

void CWordList::SetFolder(const std::string& storageName)
{
    folder_ = storageName.empty() ? std::string() : "\\" + storageName;
}

int CWordList::Load(const std::string& key)
{
    if (key == loadedKey_)
        return 0;
    loadedKey_ = key;
    words_.clear();
    const std::string path = folder_ + "\\KELXmlV2\\Words" + "_" + key + ".xml";
    const TextRead read = ReadTextFileOrFailure(path);
    if (read.failed)
        WriteLog(folder_, "Load Error: " + path + " cannot be read (" + read.error + ")", true);
    const std::string& text = read.text;
    if (text.empty())
        return 0;
    const CXmlElement root = ParseXml(text);
    if (root.IsNull())
        return 0;
    std::vector<std::string> words;
    // The end marker carries the root's child count, so a comment between elements is a position
    // too and adds an empty text.
    const int end = root.ChildEnd().GetChildCount();
    for (CXmlElement pos = root.ChildBegin(); pos.GetIndex() != end; pos.Next())
        words.push_back(XmlUnescape(GetXmlAttribute(pos, "Wtxt")));
    words_ = std::move(words);
    return 1;
}
