/*
 * Builds the request text of one upload from the Export folder, with lists of the files read whole
 * and those that could not be read, and the stamps taken before reading. Build works in document
 * order: head, fixed sections, then the transaction sections whose files exist. The gathering
 * methods list names through Search, write the wrapper elements as masked text and pass each file
 * to AppendExportFile or AppendFileBase64. Both read through ReadBlocks, cut the text back when
 * the read fails and report the outcome to Note. Text, lists and stamps are members that these
 * steps share, so Build clears them first.
 */
#include "sync/UploadBody.h"

#include "foundation/Base64.h"
#include "foundation/FileSets.h"
#include "foundation/XmlEscape.h"
#include "foundation/XmlFile.h"
#include "platform/CodePage.h"
#include "platform/DeviceFile.h"
#include "platform/FaultInjection.h"
#include "route/RouteHeader.h"
#include "sync/ExportFileStamp.h"
#include "sync/ServiceHeader.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// A multiple of 3, so the base64 texts of the blocks join into the base64
// text of the whole file.
constexpr std::size_t kBlockBytes = 1023;

// Replaces each occurrence, not just a leading one. The search goes on behind the inserted text,
// so a replacement that contains the search text is not replaced again. The search text must not
// be empty: it would match at each position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string_view UpToZero(std::string_view bytes)
{
    // Without a zero byte find returns npos, the largest size, so min picks the full length. The
    // bytes 'A', 'B', 0, 'C' give "AB".
    return bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
}

std::string RouteIdText(const CRouteHeader* header)
{
    if (!header)
        return "-1";
    char text[64];
    // The ID is printed as a floating-point value without decimals: 1234.0 becomes "1234". Without
    // a route header the text is "-1" instead.
    std::snprintf(text, sizeof text, "%.0f", header->GetRouteID());
    return text;
}

// One group of the transaction sections: sent only when its kind exists.
struct TransactionGroup {
    const char* section;
    const char* existsPrefix;
    const char* searchPrefix;
    const char* namePrefix;
    const char* element;
};

// existsPrefix decides whether a section is opened, searchPrefix which files are listed, and
// namePrefix what is replaced in the name. StopTransaction_7_1.xml thus becomes a StopTransData
// element with CustID 7_1 inside StopTransactions.
constexpr TransactionGroup kTransactionGroups[] = {
    {"StopTransactions", "StopTransaction", "StopTransaction", "StopTransaction_", "StopTransData"},
    {"RouteTransactions", "RouteTransaction", "RouteTransaction", "RouteTransaction_", "RouteTransData"},
    {"DeliveryTransactions", "DeliveryTransaction", "DeliveryTransaction", "DeliveryTransaction_",
     "DelivTransData"},
};
}  // namespace

CUploadBody::CUploadBody(const CWebServiceClient::UploadInput& input) : input_(input) {}

CWebServiceClient::UploadDocument CUploadBody::BuildFor(CWebServiceClient&,
                                                        const CWebServiceClient::UploadInput& input)
{
    return CUploadBody(input).Build();
}

CWebServiceClient::UploadDocument CUploadBody::Build()
{
    // The gathering methods are public and append to these members, so a build must start from
    // nothing.
    text_.clear();
    files_.clear();
    unreadable_.clear();
    stamps_.clear();
    AppendHead();
    AppendSections();
    AppendTransactionSections();
    // Closes the two elements that AppendHead opened, the inner one first; whatever belongs to the
    // document must be appended before this.
    text_ += "</PDARouteDataUSUpload></PDARouteDataUSUploadRequest>";
    return {text_, files_, unreadable_, stamps_};
}

void CUploadBody::AppendHead()
{
    text_ += "<PDARouteDataUSUploadRequest  xmlns=\"" + BindingNamespace("PDARouteDataUSUploadRequest") + "\">";
    text_ += "<PDARouteDataUSUpload xmlns=\"\">";
    text_ += "<PlantCode>" + input_.plantCode + "</PlantCode>";
    text_ += "<PDACode>" + input_.pdaCode + "</PDACode>\n";
    text_ += "<RouteID>" + RouteIdText(input_.routeHeader) + "</RouteID>";
    OpenSection("ConfigXML");
    CloseSection("ConfigXML");
    OpenSection("Routes");
    CloseSection("Routes");
}

void CUploadBody::AppendSections()
{
    OpenSection("AllInvoices");
    // Without an active settlement the section still goes out, but empty. The invoice files are
    // then not noted either, so they are not filed and stay in Export.
    if (input_.settlementActive)
        GatherExportFiles("Inv_", "Inv_", "InvData");
    CloseSection("AllInvoices");
    OpenSection("SafetyChecks");
    GatherSafetyChecks();
    CloseSection("SafetyChecks");
    OpenSection("AllGarmentFlags");
    GatherExportFiles("GarmentFlags_", "GarmentFlags_", "FlagData");
    CloseSection("AllGarmentFlags");
    OpenSection("AllGarmentsToReplace");
    GatherExportFiles("GarmentsToReplace_", "GarmentsToReplace_", "FlagReplData");
    CloseSection("AllGarmentsToReplace");
    OpenSection("AllInventoryTransactions");
    GatherExportFiles("InventoryTransaction_", "InventoryTransaction_", "InventoryData");
    CloseSection("AllInventoryTransactions");
    // Unlike the sections above, this one is left out altogether when no such file waits to be
    // sent.
    if (AnyFile("Transaction_")) {
        OpenSection("AllInventoryContractTransactions");
        GatherExportFiles("Transaction", "Transaction_", "TransactionContractData");
        CloseSection("AllInventoryContractTransactions");
    }
    OpenSection("ContactCalls");
    GatherCallData();
    CloseSection("ContactCalls");
    OpenSection("Signatures");
    if (input_.settlementActive)
        GatherInvoiceSignatures();
    else
        GatherSignatures();
    CloseSection("Signatures");
}

void CUploadBody::AppendTransactionSections()
{
    for (const auto& group : kTransactionGroups) {
        if (!AnyFile(group.existsPrefix))
            continue;
        OpenSection(group.section);
        GatherExportFiles(group.searchPrefix, group.namePrefix, group.element);
        CloseSection(group.section);
    }
}

void CUploadBody::OpenSection(std::string_view name)
{
    // Section tags are written unmasked, so they are real markup, while the record elements inside
    // are masked text. The empty xmlns takes the section out of the default namespace of the outer
    // element.
    text_.append("<").append(name).append(" xmlns=\"\">");
}

void CUploadBody::CloseSection(std::string_view name)
{
    text_.append("</").append(name).append(">");
}

void CUploadBody::AppendMasked(std::string_view text)
{
    text_ += MaskXmlForUpload(text);
}

std::vector<std::string> CUploadBody::Search(const std::string& pattern) const
{
    std::vector<std::string> names = DeviceFile::List(input_.exportFolder, pattern);
    std::erase_if(names, [this](const std::string& name) { return IsExcluded(name); });
    return names;
}

bool CUploadBody::AnyFile(const std::string& prefix) const
{
    const std::vector<std::string> names = ListFiles(input_.exportFolder, prefix);
    return std::any_of(names.begin(), names.end(), [this](const std::string& name) { return !IsExcluded(name); });
}

// Sent already: it waits only to be filed.
bool CUploadBody::IsExcluded(const std::string& name) const
{
    return std::find(input_.excluded.begin(), input_.excluded.end(), name) != input_.excluded.end();
}

void CUploadBody::GatherExportFiles(const std::string& searchPrefix, const std::string& namePrefix,
                                    const std::string& element)
{
    // The prefix "Inv_" gives the pattern "Inv_*_*.xml", so a name needs a further underscore
    // behind that prefix.
    const auto names = Search(searchPrefix + "*_*.xml");
    if (names.empty())
        return;
    AppendMasked("<All" + element + ">");
    for (const auto& name : names) {
        // The file name itself is turned into the rest of the start tag. Inv_12_5.xml becomes
        // CustID="12_5.xml after the first replacement and CustID="12_5"> after the second, which
        // also closes the tag.
        const std::string attributes = ReplaceAll(ReplaceAll(name, namePrefix, "CustID=\""), ".xml", "\">");
        AppendMasked("<" + element + " " + attributes);
        AppendExportFile(name);
        AppendMasked("</" + element + ">");
    }
    AppendMasked("</All" + element + ">");
}

void CUploadBody::GatherSafetyChecks()
{
    AppendMasked("<AllSafety>");
    // The result is not needed here: a file that fails has added no text and Note has already
    // dealt with it, so the loop goes on with the next one.
    for (const auto& name : Search("Safety_*.xml"))
        AppendExportFile(name);
    AppendMasked("</AllSafety>");
}

void CUploadBody::GatherCallData()
{
    AppendMasked("<AllCallData>");
    for (const auto& name : Search("Call_*_*.wav")) {
        AppendMasked("<CallData " + ReplaceAll(ReplaceAll(name, "Call_", "ID=\""), ".wav", "\">"));
        AppendMasked("<Wav>");
        AppendFileBase64(name);
        AppendMasked("</Wav>");
        AppendMasked("</CallData>");
    }
    AppendMasked("</AllCallData>");
}

void CUploadBody::GatherSignatures()
{
    AppendMasked("<AllSignData>");
    for (const auto& name : Search("DeliveryStop_*_*.bmp")) {
        // DeliveryStop_12_5.bmp gives ID="12_5"> as the rest of the start tag.
        AppendMasked("<SignData " + ReplaceAll(ReplaceAll(name, "DeliveryStop_", "ID=\""), ".bmp", "\">"));
        AppendMasked("<Sign>");
        AppendFileBase64(name);
        AppendMasked("</Sign>");
        AppendMasked("</SignData>");
    }
    AppendMasked("</AllSignData>");
}

void CUploadBody::GatherInvoiceSignatures()
{
    AppendMasked("<AllSignData>");
    for (const auto& name : Search("Inv_*_*.xml")) {
        AppendMasked("<InvData " + ReplaceAll(ReplaceAll(name, "Inv_", "ID=\""), ".xml", "\">"));
        AppendMasked("<Sign>");
        // The invoice's name leads to its bitmap: Inv_12_5.xml asks for Inv_12_5.bmp. When there
        // is no such bitmap, the Sign element stays empty and nothing is noted.
        AppendFileBase64(ReplaceAll(name, ".xml", ".bmp"));
        AppendMasked("</Sign>");
        AppendMasked("</InvData>");
    }
    AppendMasked("</AllSignData>");
}

bool CUploadBody::AppendExportFile(const std::string& name)
{
    // Marks where this file begins, since blocks are appended while the read is still going on and
    // may have to be cut off again.
    const std::size_t before = text_.size();
    const ReadOutcome outcome =
        ReadBlocks(name, [this](std::string_view block) { AppendMasked(codepage::AnsiToUtf8(UpToZero(block))); });
    // Half a record is worse than none: the file goes again next time whole.
    if (outcome != ReadOutcome::Read)
        text_.resize(before);
    Note(name, outcome);
    return outcome == ReadOutcome::Read;
}

void CUploadBody::AppendFileBase64(const std::string& name)
{
    const std::size_t before = text_.size();
    // A full block of 1023 bytes gives 1364 characters without padding. Only the last, shorter
    // block can end in '=', which keeps the joined text valid base64.
    const ReadOutcome outcome = ReadBlocks(name, [this](std::string_view block) { text_ += Base64Encode(block); });
    if (outcome != ReadOutcome::Read)
        text_.resize(before);
    Note(name, outcome);
}

CUploadBody::ReadOutcome CUploadBody::ReadBlocks(const std::string& name,
                                                 const std::function<void(std::string_view)>& block)
{
    const std::string path = input_.exportFolder + name;
    if (!DeviceFile::Exists(path))
        return ReadOutcome::Missing;
    // Reading is a file step like any other: the fault seam may fail it.
    if (FaultInjection::BeforeStep())
        return ReadOutcome::Unreadable;
    // Taken before the read: a change from here on keeps the file in Export.
    stamps_[name] = ExportFileStamp(path);
    // Opened without waiting, and only as a regular file: a named pipe in an
    // export file's place would hold the upload for good.
    TextFileHandle file = OpenTextFile(path);
    if (!file)
        return ReadOutcome::Unreadable;
    char buffer[kBlockBytes];
    for (;;) {
        // A short count means the end of the file or an error; ferror tells them apart after the
        // loop. A file of exactly 1023 bytes takes a second read that returns 0 and passes on no
        // block. An empty file passes on none at all and still counts as read.
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        if (n > 0)
            block(std::string_view(buffer, n));
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
        return ReadOutcome::Unreadable;
    FaultInjection::AfterStep();
    return ReadOutcome::Read;
}

void CUploadBody::Note(const std::string& name, ReadOutcome outcome)
{
    // A missing file goes into neither list. A name is listed once even when the file is read
    // again.
    auto& list = outcome == ReadOutcome::Read ? files_ : unreadable_;
    if (outcome != ReadOutcome::Missing && std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}
