/*
 * Reads one customer's clean count into the list and writes it back as XML. Load and Save both
 * take the file name from kFile and the customer number, and Save first asks MayWrite, which
 * depends on how the last Load of that file went.
 */
#include "data/CleanCountMgr.h"

#include "data/DataReport.h"
#include "foundation/TextConvert.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"

// No key takes part in the name; the customer number alone tells the files apart.
const ListFileRule CCleanCountMgr::kFile{"CleanCounts_", true, KeyInName::Never, LoadSkip::Never};

namespace {

std::unique_ptr<CCleanCount> ReadLine(const CXmlElement& element)
{
    auto line = std::make_unique<CCleanCount>();
    line->SetCode(ChildTextUnescaped(element, "Code"));
    line->SetDescription(ChildTextUnescaped(element, "Desc"));
    // The billed quantity becomes a number, while the delivered one stays text so that it is kept
    // just as it was typed.
    line->SetBillQty(StringToInt(ChildTextUnescaped(element, "BillQty")));
    line->SetDelQty(ChildTextUnescaped(element, "DelQty"));
    return line;
}

}  // namespace

int CCleanCountMgr::Load(double customerNumber)
{
    return LoadRecords(kFile, customerNumber, "", ReadLine);
}

bool CCleanCountMgr::Save(double customerNumber) const
{
    const std::string path = ListFilePath(GetFolder(), kFile, customerNumber, "");
    if (!MayWrite(path)) {
        LogDataProblem("Not saved: " + path + " could not be read and is kept as it is");
        return false;
    }
    // The text is converted only on its way to the file; the lines in the list stay in UTF-8.
    const FileResult written = DeviceFile::Write(path, codepage::Utf8ToLowBytes(ToXml()));
    if (!written)
        LogDataProblem("Not saved: " + path + ": " + written.error);
    return written.ok;
}

std::string CCleanCountMgr::ToXml() const
{
    std::string xml = "<CleanCounts>";
    for (const auto& line : *this)
        xml += line->ToXml();
    return xml + "\r\n</CleanCounts>";
}

void CCleanCountMgr::AddLine(std::unique_ptr<CCleanCount> line)
{
    Append(std::move(line));
}
