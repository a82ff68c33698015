/*
 * Copies the document's connection values into settings, builds a client from them and runs the
 * one shared installer over it before handing it out.
 */
#include "app/frame/SyncClientSetup.h"

#include "app/document/TMateDoc.h"
#include "sync/WebServiceClient.h"

namespace {
SyncClientSetup::Installer& CurrentInstaller()
{
    // Created on first use and empty until SetInstaller fills it.
    static SyncClientSetup::Installer installer;
    return installer;
}
}  // namespace

SyncSettings SyncClientSetup::SettingsOf(CTMateDoc& doc)
{
    SyncSettings settings;
    settings.host = doc.m_strHostIP;
    settings.port = doc.m_nPort;
    settings.plantCode = doc.m_strPlantCode;
    settings.pdaCode = doc.m_strPDACode;
    settings.dataRoot = doc.GetStorageLocation();
    settings.settlementActive = doc.m_config.GetSettlementActive() == 'Y';
    // This is the address of the document's own member, so the document must outlive the settings.
    settings.acknowledgedUpload = &doc.m_acknowledgedUpload;
    return settings;
}

std::unique_ptr<CWebServiceClient> SyncClientSetup::Create(const SyncSettings& settings, SyncHost* host,
                                                           bool waitCursor)
{
    auto client = std::make_unique<CWebServiceClient>(settings, host, waitCursor);
    // Calling an empty std::function would throw, so it is tested first.
    if (const Installer& installer = CurrentInstaller())
        installer(*client);
    return client;
}

SyncClientSetup::Installer SyncClientSetup::SetInstaller(Installer installer)
{
    Installer previous = std::move(CurrentInstaller());
    CurrentInstaller() = std::move(installer);
    return previous;
}
