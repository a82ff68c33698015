/*
 * Names, reads and parses the XML list files. ListFileName and ListFilePath turn a rule, customer
 * and key into a path; ReadListText and ParseListText are the two stages that ReadListDocument
 * chains. A stage that fails logs the path itself and reports kFailed, so its caller need not log
 * it again. CheckNamePart is a separate test of a key or id, which the naming functions do not
 * make.
 */
#include "data/ListFile.h"

#include "data/DataReport.h"
#include "data/RecordFields.h"
#include "foundation/FileSets.h"
#include "foundation/XmlFile.h"

#include <utility>

std::string ListFileName(const ListFileRule& rule, double customer, std::string_view key)
{
    std::string name(rule.stem);
    if (rule.byCustomer)
        name += FormatWhole(customer);
    // Stem "Department_", customer 1234 and key R17 give "Department_1234_R17"; under WhenNotEmpty
    // an empty key leaves out the underscore too.
    if (rule.keyInName == KeyInName::Always || (rule.keyInName == KeyInName::WhenNotEmpty && !key.empty())) {
        name += '_';
        name += key;
    }
    return name + ".xml";
}

std::string ListFilePath(std::string_view folder, const ListFileRule& rule, double customer,
                         std::string_view key)
{
    return std::string(folder) + "\\KELXmlV2\\" + ListFileName(rule, customer, key);
}

ListDocument ReadListDocument(const std::string& path)
{
    ListText file = ReadListText(path);
    if (file.result != load_result::kRead)
        return {file.result, CXmlElement::Null()};
    return ParseListText(path, std::move(file.text));
}

ListText ReadListText(const std::string& path)
{
    return ListTextOf(path, ReadTextFileOrFailure(path));
}

ListText ListTextOf(const std::string& path, TextRead read)
{
    if (read.failed) {
        LogDataProblem("Load Error: " + path + " cannot be read (" + read.error +
                       "); nothing was loaded from it and it is kept as it is");
        return {load_result::kFailed, {}};
    }
    // Empty text without a failure is no error: the default result is kNothing, and nothing is
    // logged.
    if (read.text.empty())
        return {};
    return {load_result::kRead, std::move(read.text)};
}

ListDocument ParseListText(const std::string& path, std::string text)
{
    CXmlElement root = ParseXmlInPlace(std::move(text));
    if (root.IsNull()) {
        LogDataProblem("Load Error: " + path + " is not readable XML; nothing was loaded from it");
        return {load_result::kFailed, CXmlElement::Null()};
    }
    return {load_result::kRead, root};
}

bool CheckNamePart(std::string_view part, std::string_view what)
{
    if (IsSafeNamePart(part))
        return true;
    LogDataProblem("Refused " + std::string(what) + " \"" + std::string(part) + "\": it cannot be part of a file name");
    return false;
}
