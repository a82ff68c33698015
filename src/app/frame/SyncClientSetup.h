#pragma once
// How the program makes a web-service client for a synchronisation: the
// settings come from the document, and the upload body and the response
// processing are plugged in by one installer for every client, so the data
// exchange, the background export and the connection test send and read the
// same way. Tests put their own installer in place.
#include "sync/SyncSettings.h"

#include <functional>
#include <memory>

class CTMateDoc;
class CWebServiceClient;
class SyncHost;

class SyncClientSetup {
public:
    using Installer = std::function<void(CWebServiceClient&)>;

    // The values of one run: HostIP, Port, PlantCode, PDACode, the data
    // root and Config.xml's SettlementActive, with the document's memory of
    // an acknowledged upload.
    static SyncSettings SettingsOf(CTMateDoc& doc);
    // A client with the installer applied. UI thread.
    static std::unique_ptr<CWebServiceClient> Create(const SyncSettings& settings, SyncHost* host,
                                                     bool waitCursor);
    // Replaces the installer (an empty one installs nothing); returns the
    // one it replaced. Set before any synchronisation starts.
    static Installer SetInstaller(Installer installer);
};
