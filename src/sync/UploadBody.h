#pragma once
// The upload's request document: everything in the Export folder, gathered
// kind by kind into one text. Every record travels as text inside its
// section: '<' is masked as "!lt;" (MaskXmlForUpload), so the service does
// not read the records as markup. Recordings and signature bitmaps travel as
// base64. Files are read in blocks of 1023 bytes and appended block by block.
//
// The builder notes which export files went in whole: only these may be
// archived after the service accepted the upload. A file that exists but
// cannot be read contributes nothing (its element is still written, as the
// service expects) and is noted as unreadable, so it stays in Export. Files
// that an earlier upload sent and that wait only to be filed are left out.
#include "sync/WebServiceClient.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CUploadBody {
public:
    explicit CUploadBody(const CWebServiceClient::UploadInput& input);

    // The whole document with the files that went into it.
    CWebServiceClient::UploadDocument Build();

    // The client's plug-in: builds a fresh document for each upload.
    static CWebServiceClient::UploadDocument BuildFor(CWebServiceClient& client,
                                                      const CWebServiceClient::UploadInput& input);

    // One group of exported XML files: searchPrefix + "*_*.xml", each in an
    // element named element whose CustID is the name without namePrefix and
    // ".xml", all inside "All" + element. Nothing at all when none matches.
    void GatherExportFiles(const std::string& searchPrefix, const std::string& namePrefix,
                           const std::string& element);
    // Safety_*.xml inside AllSafety, no element around each file.
    void GatherSafetyChecks();
    // Call_*_*.wav recordings inside AllCallData.
    void GatherCallData();
    // DeliveryStop_*_*.bmp delivery-note signatures inside AllSignData.
    void GatherSignatures();
    // The bitmaps of the exported invoices Inv_*_*.xml inside AllSignData.
    void GatherInvoiceSignatures();

    // The file's text masked; false when it could not be read.
    bool AppendExportFile(const std::string& name);
    // The base64 text of the file's bytes; nothing when the file is missing.
    void AppendFileBase64(const std::string& name);

    const std::string& Text() const { return text_; }

private:
    enum class ReadOutcome { Missing, Unreadable, Read };

    void AppendHead();
    void AppendSections();
    void AppendTransactionSections();
    void OpenSection(std::string_view name);
    void CloseSection(std::string_view name);
    void AppendMasked(std::string_view text);
    ReadOutcome ReadBlocks(const std::string& name, const std::function<void(std::string_view)>& block);
    void Note(const std::string& name, ReadOutcome outcome);
    // The names of the folder that match, without those left out.
    std::vector<std::string> Search(const std::string& pattern) const;
    // FilesExist without those left out.
    bool AnyFile(const std::string& prefix) const;
    bool IsExcluded(const std::string& name) const;

    CWebServiceClient::UploadInput input_;
    std::string text_;
    std::vector<std::string> files_;
    std::vector<std::string> unreadable_;
    std::map<std::string, std::string> stamps_;
};
