#include "app/frame/TMateView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/LanguageFiles.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/AppNavigationOwner.h"
#include "app/frame/ExchangeProvider.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "foundation/ShippedTranslation.h"
#include "foundation/TextConvert.h"
#include "navigation/NavigationStartup.h"
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "sync/DownloadSplitter.h"
#include "sync/KeptDownloads.h"
#include "transactions/RouteStartEnd.h"

#include <QLabel>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr char kFontSource[] = "\\Program Files\\Trek Mate\\tahomabd.ttf";
constexpr char kFontFolder[] = "\\Windows\\Fonts";
constexpr char kFontTarget[] = "\\Windows\\Fonts\\tahomabd.ttf";

// A text field of the form; data from outside shows as plain text.
QLabel* AddLabel(QWidget* view, int id, const char* text, int x, int y, int width, int height)
{
    auto* label = AddTemplateControl<QLabel>(view, id, x, y, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromLatin1(text));
    return label;
}

}  // namespace

CTMateView::CTMateView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CTMateView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 151);
    CreateControls();
    CopyBoldFont();
}

void CTMateView::CreateControls()
{
    m_title = AddTemplateControl<CFontStatic>(this, 1007, 0, 0, 136, 12);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(QStringLiteral("Start Screen"));
    m_versionLabel = AddLabel(this, 1371, "Version:", 4, 40, 44, 10);
    m_version = AddLabel(this, 1004, "", 50, 40, 82, 10);
    m_licensedTo = AddLabel(this, 1372, "Licensed To:", 4, 54, 128, 10);
    m_plantName = AddLabel(this, 1017, "", 4, 65, 128, 10);
    m_plantAddress = AddLabel(this, 1018, "", 4, 76, 128, 10);
    m_plantCity = AddLabel(this, 1019, "", 4, 87, 128, 10);
    m_licensedBy = AddLabel(this, 1006, "Licensed By:", 4, 101, 128, 10);
    m_licensedBy->setFocusPolicy(Qt::StrongFocus);

    AddButtonRow(124, 136, {{&m_btnSettings, kSettingsButtonId, cmd::kSettings, {389, 409, 408}},
                            {&m_btnStart, kStartButtonId, cmd::kStart, {413, 411, 412}}});
}

// The bold font of the screens goes where the system finds it; without the
// source there is nothing to copy.
void CTMateView::CopyBoldFont()
{
    if (!DeviceFile::Exists(kFontSource))
        return;
    DeviceFile::CreateFolder(kFontFolder);
    DeviceFile::Copy(kFontSource, kFontTarget, true);
}

// A safe write cut off by a crash leaves its hidden temporary file beside
// the whole old file; nothing else would ever remove it.
void CTMateView::RemoveCrashLeftovers(const std::string& storage)
{
    const int removed = DeviceFile::RemoveLeftoverTempFiles(DataFolderPath(PrefixBackslash(storage)));
    if (removed > 0)
        WriteLog(PrefixBackslash(storage),
                 "Removed " + std::to_string(removed) + " temporary file(s) of writes cut off by a crash", true);
}

void CTMateView::RunStartup()
{
    if (const FileResult root = CheckDeviceRoot(); !root) {
        ShowDeviceRootUnusable(root);
        close();
        Frame().OnExit();
        return;
    }
    ReadSettings();
    if (!LoadTranslation()) {
        ShowTranslationMissing();
        close();
        Frame().OnExit();
        return;
    }
    if (!m_strSettingsError.empty())
        ShowSettingsUnreadable();
    if (IsStorageMissing(m_pDoc->GetStorageLocation()))
        m_pDoc->SetStorageLocation("");
    RemoveCrashLeftovers(m_pDoc->GetStorageLocation());
    // A download cut off by a crash is finished or thrown away before any
    // route data is read, so no screen sees half a route; a route the
    // service sent and the device could not save then is saved now.
    // Nobody is asked here: a route that needs a question waits for the
    // data exchange.
    const DownloadContext atStart{m_pDoc->GetStorageLocation(), nullptr, false, nullptr, nullptr, false};
    m_pDoc->m_keptDownloads.SaveAll(atStart);
    // So is a route start or end cut off after its record was written.
    FinishCutOffRouteDays(m_pDoc->GetStorageLocation());
    LayoutButtons();
    SetCaptions();
    Frame().BuildMainMenus();
    ShowVersionAndPlant();
    InputPanel::Instance().Hide();
    m_title->hide();
    StyleTitle(*m_title);
    StartNavigation();
    m_title->show();
}

bool CTMateView::ReadSettings()
{
    // The data folder's own folder at the top of the device, whatever the
    // storage; an existing one is no error.
    DeviceFile::CreateFolder("\\KELXmlV2");
    const bool existed = DeviceFile::Exists(GetPropertiesPath());
    m_strSettingsError.clear();
    const Properties values = ReadProperties(&m_strSettingsError);
    if (!m_strSettingsError.empty())
        WriteLog("", "Load Error: the settings file cannot be read (" + m_strSettingsError +
                         "); it is kept and the defaults are used", true);
    CTMateDoc& doc = *m_pDoc;
    doc.SetStorageLocation(values.storageLocation);
    doc.m_strPlantCode = values.plantCode;
    doc.m_strPDACode = values.pdaCode;
    doc.m_strHostIP = values.hostIP;
    doc.m_nPort = values.port;
    doc.m_bKeyActive = values.keyActive;
    doc.m_strLanguage = values.language;
    doc.m_strCustomPath = values.customPath;
    doc.m_bAutoDeparture = values.automaticDeparture;
    doc.m_bUseNavigation = values.useNavigation;
    doc.m_bIsDemoVersion = values.demoVersion;
    doc.m_bShowMsgAutomSync = values.showMsgAutomSync;
    doc.SetEnableDebugMode(values.enableDebugMode ? 1 : 0);
    return existed || DeviceFile::Exists(GetPropertiesPath());
}

bool CTMateView::LoadTranslation()
{
    // A fresh device gets the English file that ships with the program.
    InstallShippedTranslation();
    const std::string path = TranslationFilePath(m_pDoc->m_strLanguage);
    WaitCursor::Begin();
    bool loaded = false;
    if (!path.empty()) {
        Language().SetFilePath(path);
        loaded = Language().Load() == 1;
    }
    if (loaded) {
        Frame().BuildActionsMenu(screen::kStart);
    }
    WaitCursor::End();
    return loaded;
}

void CTMateView::ShowTranslationMissing()
{
    const int width = Frame().m_nScreenWidth;
    const int height = Frame().m_nScreenHeight;
    setGeometry(-1, -1, width + 2, height);
    repaint();
    DialogSeam::MessageBox(this,
                           "Please add Translation File : " + m_pDoc->m_strLanguage +
                               ", application can not be started without this file!",
                           "Error Language", MessageIcon::None, "Error Language");
}

FileResult CTMateView::CheckDeviceRoot()
{
    const std::filesystem::path root = DevicePath::Root();
    if (const FileResult created = DeviceFile::CreateFolder("\\KELXmlV2"); !created)
        return created;
    for (const auto& [folder, device] : {std::pair{root, "\\"}, std::pair{root / "KELXmlV2", "\\KELXmlV2"}}) {
        if (::access(folder.c_str(), W_OK) != 0) {
            FileResult failure = FileResult::Failure(folder.string() + ": " + std::strerror(errno), errno);
            failure.file = device;
            return failure;
        }
    }
    return FileResult::Success();
}

// Before the translation file is read, so in English, as the message about
// a missing translation file is: the one failure wording, which names the
// device's own folder, never the host machine's path of the device root.
void CTMateView::ShowDeviceRootUnusable(const FileResult& why)
{
    DialogSeam::MessageBox(this,
                           WriteFailureReason(Language(), why) +
                               "The device folder cannot be used, application can not be started!",
                           "Error Device", MessageIcon::None, "Error Device");
}

void CTMateView::ShowSettingsUnreadable()
{
    DialogSeam::MessageBox(this,
                           TranslateOr(Language(), "msgSettingsUnreadable",
                                       "The settings file cannot be read. It is kept as it is; the default settings "
                                       "are used until it can be read."),
                           TranslateOr(Language(), "msgErrorTitle", "Error"), MessageIcon::Exclamation,
                           "msgSettingsUnreadable");
}

void CTMateView::SetCaptions()
{
    m_strTitle = Translate("lblTStartScreen");
    m_strVersionLabel = Translate("lblVersion");
    m_strLicensedToLabel = Translate("lblLicensTo");
    m_strLicensedByLabel = Translate("lblLicensBy");
    UpdateControls();
}

bool CTMateView::ShowVersionAndPlant()
{
    CConfig& config = m_pDoc->m_config;
    config.SetFolder(m_pDoc->GetStorageLocation());
    config.SetDefaults();
    const bool loaded = config.Load() == 1;
    if (loaded) {
        // Qt's labels show an ampersand as it is: no doubling needed.
        m_strVersion = GetAppDisplayVersion();
        m_strPlantName = config.GetPlantName();
        if (config.GetSettlementActive() == 'Y')
            m_strPlantCity = config.GetPlantCity() + " " + config.GetPlantState() + " " + config.GetPlantZip();
        else
            m_strPlantCity = config.GetPlantCity() + " " + config.GetPlantZip();
        m_strPlantAddress = config.GetPlantAddress();
    } else {
        m_strVersion.clear();
        m_strPlantName.clear();
        m_strPlantCity.clear();
        m_strPlantAddress.clear();
        config.SetDefaults();
    }
    UpdateControls();
    if (config.GetNavModule() == 'N')
        m_pDoc->m_bUseNavigation = false;
    return loaded;
}

bool CTMateView::CheckStart()
{
    // Without a usable Config.xml (before the first download) there is
    // nothing to check.
    if (!ShowVersionAndPlant())
        return true;
    if (!CheckDataVersion()) {
        m_licensedBy->setFocus();
        return false;
    }
    Frame().Providers().Get<ExchangeProvider>().ReinitRouteData();
    return true;
}

bool CTMateView::CheckDataVersion()
{
    const std::string dataVersion = m_pDoc->m_config.GetFileVersion();
    const std::string appVersion = GetAppVersion();
    if (dataVersion == appVersion)
        return true;
    // Only the number before the first point must match.
    if (std::trunc(StringToDouble(dataVersion)) == std::trunc(StringToDouble(appVersion)))
        return true;
    const std::string message = Translate("msgErrVers") + "\n" + Translate("lblVersIncorect") + "\n" +
                                Translate("msgAppVers") + GetAppDisplayVersion() + "\n" + Translate("msgDataVers") +
                                dataVersion + "\n" + Translate("msgClearData");
    CMessageDlg question(this, 1);
    question.SetTexts(message, Translate("msgVersionErr"), Translate("lblYes"), Translate("lblNo"));
    if (question.DoModal() != IDOK)
        return false;
    CMessageDlg sure(this, 2);
    sure.SetTexts(Translate("msgSureYN"), Translate("lblTitleClearData"), Translate("lblYes"), Translate("lblNo"));
    if (sure.DoModal() == IDOK) {
        ClearData();
        ShowVersionAndPlant();
    }
    return false;
}

// The data files of the data folder itself; the work in its subfolders
// (Work, Export, Done, Log, Navigation) stays.
void CTMateView::ClearData()
{
    const std::string root = m_pDoc->GetStorageLocation();
    DeleteXmlFiles(root);
    DeleteDataFiles(root, "*.bmp");
    DeleteDataFiles(root, "*.wav");
}

void CTMateView::StartNavigation()
{
    CTMateDoc& doc = *m_pDoc;
    if (!doc.m_bUseNavigation || doc.m_nNavigatorStarted != 0)
        return;
    CAppNavigationOwner owner(this);
    const NavStartupResult check = RunNavigationStartupCheck(&owner, doc.GetStorageLocation());
    doc.m_nNavigatorStarted = check.navigatorPid;
    if (check.outcome == NavStartupOutcome::Answered)
        return;
    std::string message = Translate("msgNavigationNotStart");
    if (check.outcome == NavStartupOutcome::NoAnswer)
        message += "\n" + Translate("msgErrorTimeOutNavTo");
    m_title->show();
    DialogSeam::MessageBox(this, message, Translate("lblNavigationErr"), MessageIcon::None, "msgNavigationNotStart");
}

void CTMateView::UpdateControls()
{
    m_title->setText(Q(m_strTitle));
    m_versionLabel->setText(Q(m_strVersionLabel));
    m_version->setText(Q(m_strVersion));
    m_licensedTo->setText(Q(m_strLicensedToLabel));
    m_licensedBy->setText(Q(m_strLicensedByLabel));
    m_plantName->setText(Q(m_strPlantName));
    m_plantAddress->setText(Q(m_strPlantAddress));
    m_plantCity->setText(Q(m_strPlantCity));
}
