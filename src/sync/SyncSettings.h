#pragma once
// The values one synchronisation runs with. The callers fill them from the
// settings file and Config.xml, so the client does not depend on either.
#include "sync/HttpTransport.h"
#include "sync/ServiceHeader.h"

#include <string>

struct UploadRecord;

struct SyncSettings {
    // The HostIP setting (for a connection test: the address typed on the
    // settings screen). "https://name" asks for TLS; a bare name is http.
    std::string host;
    long port = 0;  // 1-65535; anything else refuses the run
    std::string plantCode;
    std::string pdaCode;
    // The data root: "" for the device's own storage, else "\Storage Card" and
    // the like; "" as well when the storage named by the settings is missing.
    std::string dataRoot;
    bool settlementActive = false;  // Config.xml SettlementActive is 'Y'
    ServiceIdentity identity;
    CHttpTransport::TimeOuts timeOuts;
    // The program's memory of an acknowledged upload whose record could not
    // be written (CUploadFiling); it lives for the program's run and is used
    // under the run lock. None: nothing is kept beyond the upload.
    UploadRecord* acknowledgedUpload = nullptr;
};
