/*
 * Runs the settings screen: two pages of controls share one area, and the tab bar decides which
 * page is visible. Values travel from the document through the members into the controls on the
 * first update, and back through ExchangeFromControls, which refuses a bad port, when a page
 * changes, a save runs or a connection is tested. Save checks the entries, moves the data folder
 * if the storage changed and lets WriteSettings update the document and the settings file.
 * UpdateButtonStates keeps OK and Test in step with the entries, and m_bFillingControls holds it
 * back while the controls are being filled.
 */
#include "app/frame/SettingView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/DataFolderMove.h"
#include "app/document/LanguageFiles.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/AppSyncHost.h"
#include "app/frame/MainFrame.h"
#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "sync/WebServiceClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

namespace {

constexpr int kOkItem = 0;
constexpr int kCancelItem = 1;
constexpr int kTestItem = 2;
constexpr int kCodeLimit = 6;
constexpr int kHostLimit = 80;
constexpr int kMaxPort = 65535;
constexpr int kDefaultPort = 8080;
// The caption of the limit messages: the application's name.
constexpr char kAppName[] = "TrekMate";

std::string S(const QString& text)
{
    return text.toStdString();
}

QLabel* AddLabel(QWidget* view, int id, const char* text, int x, int y, int width, int height)
{
    auto* label = AddTemplateControl<QLabel>(view, id, x, y, width, height);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromLatin1(text));
    return label;
}

template <class Control>
Control* AddButton(QWidget* view, int id, const char* text, int x, int y, int width, int height)
{
    auto* control = AddTemplateControl<Control>(view, id, x, y, width, height);
    control->setText(QString::fromLatin1(text));
    return control;
}

// Typed letters become capitals, as in an upper-case edit.
void MakeUpperCase(QLineEdit* edit)
{
    // textEdited comes from typing only, so the setText below does not call this handler again.
    // setText moves the cursor to the end, hence the saved position: typing b between A and C
    // gives AbC, then ABC with the cursor still at 2.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });
}

void SelectText(QComboBox* combo, const std::string& text)
{
    // The match ignores case. A text that is not in the list gives index -1, which leaves the
    // combo without a selection.
    combo->setCurrentIndex(combo->findText(QString::fromStdString(text), Qt::MatchFixedString));
}

std::string WithoutLeadingBackslash(std::string text)
{
    if (!text.empty() && text.front() == '\\')
        text.erase(0, 1);
    return text;
}

}  // namespace

CSettingView::CSettingView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CSettingView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 135, 151);
    // The controls come first, as the connections and the filter need their pointers. The title is
    // made there and not with AddTitle, so the base's Title() stays null for this view.
    CreateControls();
    ConnectControls();
    StyleTitle(*m_title);
    for (QWidget* edit : {m_editCustomPath, m_editPlantCode, m_editPDACode, m_editHost, m_editPort})
        edit->installEventFilter(this);
}

CSettingView::~CSettingView() = default;

void CSettingView::CreateControls()
{
    m_title = AddTemplateControl<CFontStatic>(this, 1007, 0, 0, 135, 12);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(QStringLiteral("Settings"));
    CreateUserPage();
    CreateSystemPage();
    m_tabCtrl = AddTemplateControl<QTabBar>(this, 1249, 0, 109, 135, 13);
    AddButtonRow(124, 135, {{&m_btnOk, 1219, cmd::kSettingsOk, {425, 427, 426}},
                            {&m_btnCancel, 1220, cmd::kSettingsCancel, {422, 424, 423}},
                            {&m_btnTest, 1221, cmd::kTestCommunication, {387, 430, 429}}});
}

void CSettingView::CreateUserPage()
{
    m_lblLanguage = AddLabel(this, 1370, "Language", 4, 17, 50, 10);
    m_cboLanguage = AddTemplateControl<QComboBox>(this, 1217, 55, 15, 76, 12);
    m_chkKeyboard = AddButton<QCheckBox>(this, 1215, "On screen keyboard active", 4, 32, 127, 10);
    m_chkAutoDeparture =
        AddButton<QCheckBox>(this, 1218, "Automatically Depart after last obligated action", 4, 45, 127, 18);
    m_chkNavigation = AddButton<QCheckBox>(this, 1222, "Use Navigation", 4, 66, 127, 10);
    m_chkDebug = AddButton<QCheckBox>(this, 1223, "Debug Mode Active", 4, 79, 127, 10);
}

void CSettingView::CreateSystemPage()
{
    m_rdoStandardPath = AddButton<QRadioButton>(this, 1460, "Standard web service path", 4, 15, 127, 10);
    m_rdoCustomPath = AddButton<QRadioButton>(this, 1461, "Custom path", 4, 27, 62, 10);
    m_editCustomPath = AddTemplateControl<QLineEdit>(this, 1116, 67, 26, 64, 12);
    m_lblStorage = AddLabel(this, 1374, "Data storage", 4, 42, 50, 10);
    m_cboStorage = AddTemplateControl<QComboBox>(this, 1216, 55, 40, 76, 12);
    m_lblPlantCode = AddLabel(this, 1355, "Plant code", 4, 56, 50, 10);
    m_editPlantCode = AddTemplateControl<QLineEdit>(this, 1354, 55, 54, 76, 12);
    m_lblPDACode = AddLabel(this, 1356, "PDA code", 4, 69, 50, 10);
    m_editPDACode = AddTemplateControl<QLineEdit>(this, 1117, 55, 67, 76, 12);
    m_lblHost = AddLabel(this, 1357, "Host", 4, 82, 50, 10);
    m_editHost = AddTemplateControl<QLineEdit>(this, 1118, 55, 80, 76, 12);
    m_lblPort = AddLabel(this, 1358, "Port", 4, 95, 50, 10);
    m_editPort = AddTemplateControl<QLineEdit>(this, 1119, 55, 93, 76, 12);
    m_editPlantCode->setMaxLength(kCodeLimit);
    m_editPDACode->setMaxLength(kCodeLimit);
    m_editHost->setMaxLength(kHostLimit);
    MakeUpperCase(m_editPlantCode);
    MakeUpperCase(m_editPDACode);
}

void CSettingView::ConnectControls()
{
    // textChanged also fires when the program sets a text, which is why ExchangeToControls needs
    // its flag; the combo's activated signal comes from the user alone.
    for (QLineEdit* edit : {m_editPlantCode, m_editPDACode, m_editHost, m_editPort})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateButtonStates(); });
    connect(m_cboStorage, &QComboBox::activated, this, [this] { UpdateButtonStates(); });
    connect(m_rdoStandardPath, &QRadioButton::clicked, this, [this] { OnStandardPath(); });
    connect(m_rdoCustomPath, &QRadioButton::clicked, this, [this] { OnCustomPath(); });
    connect(m_tabCtrl, &QTabBar::currentChanged, this, [this](int page) { OnTabChanged(page); });
}

// ---- One-time initialisation --------------------------------------------

void CSettingView::OnFirstUpdate()
{
    LayoutButtons();
    // Both lists are filled before FillFields, because ExchangeToControls selects entries in them.
    // ApplyNavModule follows FillFields, which would otherwise tick the navigation box again, and
    // InitTabs comes later still since it reads the controls back through ShowPage.
    FillStorageList();
    FillLanguageList();
    SetCaptions();
    FillFields();
    ApplyNavModule();
    m_pDoc->EnableAction(true, m_btnCancel, screen::kSettings, kCancelItem);
    m_nDebug = m_pDoc->GetEnableDebugMode();
    m_chkDebug->setChecked(m_nDebug != 0);
    InputPanel::Instance().Hide();
    InitTabs();
    UpdateButtonStates();
}

void CSettingView::FillStorageList()
{
    m_cboStorage->clear();
    const std::string mainMemory = Language().TranslateDefault("Main Memory");
    m_cboStorage->addItem(Q(mainMemory));
    for (const std::string& card : ListStorageCards())
        m_cboStorage->addItem(Q(card));
    const std::string storage = WithoutLeadingBackslash(m_pDoc->GetStorageLocation());
    SelectText(m_cboStorage, storage.empty() ? mainMemory : storage);
    // Read back from the combo, so the member has the list's spelling, or is empty when the stored
    // card is not in the list.
    m_strStorage = S(m_cboStorage->currentText());
}

void CSettingView::FillLanguageList()
{
    m_cboLanguage->clear();
    for (const std::string& language : ListLanguages())
        m_cboLanguage->addItem(Q(language));
    SelectText(m_cboLanguage, m_pDoc->m_strLanguage);
    m_strLanguage = S(m_cboLanguage->currentText());
}

void CSettingView::SetCaptions()
{
    // Replaces the English captions set at creation. The port and debug captions are not among
    // them and keep their first text.
    m_strTitle = Translate("lblTSettings");
    m_title->setText(Q(m_strTitle));
    m_lblStorage->setText(Q(Translate("lblDataStorage")));
    m_lblLanguage->setText(Q(Translate("lblLang")));
    m_lblPlantCode->setText(Q(Translate("lblPlantCode")));
    m_lblPDACode->setText(Q(Translate("lblPDACode")));
    m_lblHost->setText(Q(Translate("lblHostIP")));
    m_rdoStandardPath->setText(Q(Translate("lblStdPath")));
    m_rdoCustomPath->setText(Q(Translate("lblCustomPath")));
    m_chkKeyboard->setText(Q(Translate("lblCheckBoxKeyActive")));
    m_chkAutoDeparture->setText(Q(Translate("lblAutomDeparture")));
    m_chkNavigation->setText(Q(Translate("lblUseGPS")));
}

void CSettingView::FillFields()
{
    CTMateDoc& doc = *m_pDoc;
    m_strPlantCode = doc.m_strPlantCode;
    m_strPDACode = doc.m_strPDACode;
    m_strHostIP = doc.m_strHostIP;
    m_nPort = doc.m_nPort;
    m_strCustomPath = doc.m_strCustomPath;
    m_nKeyboard = doc.m_bKeyActive ? 1 : 0;
    // The members must be complete before this call. Departure and navigation have no member here;
    // their boxes are set directly below and read directly in WriteSettings.
    ExchangeToControls();
    m_chkAutoDeparture->setChecked(doc.m_bAutoDeparture);
    m_chkNavigation->setChecked(doc.m_bUseNavigation);
    m_chkDebug->setChecked(doc.GetEnableDebugMode() != 0);
    // Checking a radio button in code emits no clicked signal, so neither OnStandardPath nor
    // OnCustomPath runs and the path just loaded is not cleared.
    doc.m_bCustomPathChosen = !m_strCustomPath.empty();
    (doc.m_bCustomPathChosen ? m_rdoCustomPath : m_rdoStandardPath)->setChecked(true);
}

void CSettingView::ApplyNavModule()
{
    m_pConfig = &m_pDoc->m_config;
    if (m_pConfig->GetNavModule() == 'Y')
        return;
    // The box is unchecked as well as hidden, because WriteSettings reads it whether or not it is
    // visible.
    m_chkNavigation->setChecked(false);
    m_chkNavigation->hide();
    m_pDoc->m_bUseNavigation = false;
}

void CSettingView::InitTabs()
{
    ShowPage(kUserPage, true);
    ShowPage(kSystemPage, false);
    m_tabCtrl->show();
    if (m_pDoc->m_nPort == 0) {
        m_pDoc->m_nPort = kDefaultPort;
        // The member is set before the edit: the text change runs UpdateButtonStates, which judges
        // the Test button by m_nPort.
        m_nPort = kDefaultPort;
        m_editPort->setText(QString::number(kDefaultPort));
    }
    if (m_tabCtrl->count() == 0) {
        // The first tab added to an empty bar becomes current and would emit currentChanged,
        // running OnTabChanged in the middle of the setup.
        const QSignalBlocker quiet(m_tabCtrl);
        m_tabCtrl->addTab(Q(Translate("lblTabUser")));
        m_tabCtrl->addTab(Q(Translate("lblTabSystem")));
    }
}

// ---- Pages --------------------------------------------------------------

void CSettingView::ShowPage(int page, bool show)
{
    // What was typed is taken into the members before anything is shown or hidden. A refused port
    // leaves the members as they were, and the page still changes.
    if (ExchangeFromControls())
        ExchangeToControls();
    if (page == kUserPage) {
        for (QWidget* control : std::initializer_list<QWidget*>{m_lblLanguage, m_cboLanguage, m_chkKeyboard,
                                                                m_chkAutoDeparture, m_chkDebug})
            control->setVisible(show);
        m_chkNavigation->setVisible(show && m_pDoc->m_config.GetNavModule() == 'Y');
        return;
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_rdoStandardPath, m_rdoCustomPath, m_editCustomPath})
        control->setVisible(show);
    if (show) {
        // The standard path itself counts as no custom path. Coming back to this page with Custom
        // path chosen but nothing typed therefore returns to the standard choice.
        if (m_strCustomPath.empty() || m_strCustomPath == kStandardServicePath) {
            // The standard path shown as chosen is the standard path saved.
            m_rdoStandardPath->setChecked(true);
            m_pDoc->m_bCustomPathChosen = false;
            m_strCustomPath.clear();
            ExchangeToControls();
        } else {
            m_rdoCustomPath->setChecked(true);
        }
    }
    for (QWidget* control : std::initializer_list<QWidget*>{m_lblStorage, m_cboStorage, m_lblPlantCode,
                                                            m_editPlantCode, m_lblPDACode, m_editPDACode, m_lblHost,
                                                            m_editHost, m_lblPort, m_editPort})
        control->setVisible(show);
}

void CSettingView::OnTabChanged(int page)
{
    // The tab index doubles as the page number, so the tabs must be added in the order of the page
    // constants. The page being left is hidden before the new one appears.
    ShowPage(page == kUserPage ? kSystemPage : kUserPage, false);
    ShowPage(page, true);
    if (page == kUserPage)
        InputPanel::Instance().Hide();
    else
        m_editPlantCode->setFocus();
    UpdateButtonStates();
}

void CSettingView::UpdateButtonStates()
{
    // Not while the members are being put into the controls: a half-filled
    // screen would overwrite the members still to come.
    if (!IsFirstUpdateDone() || m_bFillingControls)
        return;
    // OK starts enabled and is turned off again if an entry is missing. The text 00 passes here
    // and is stopped by CheckEntries, where the port has the value 0.
    m_pDoc->EnableAction(true, m_btnOk, screen::kSettings, kOkItem);
    m_strPlantCode = S(m_editPlantCode->text());
    m_strPDACode = S(m_editPDACode->text());
    m_strHostIP = S(m_editHost->text());
    const QString port = m_editPort->text();
    if (m_strPlantCode.empty() || m_strPDACode.empty() || m_strHostIP.empty() || port.isEmpty() ||
        port == QStringLiteral("0"))
        m_pDoc->EnableAction(false, m_btnOk, screen::kSettings, kOkItem);
    m_pDoc->EnableAction(!m_strHostIP.empty() && m_nPort != 0, m_btnTest, screen::kSettings, kTestItem);
}

void CSettingView::OnStandardPath()
{
    m_editCustomPath->setEnabled(false);
    m_pDoc->m_bCustomPathChosen = false;
    m_strCustomPath.clear();
    // Only the path: the other fields keep what was typed.
    m_editCustomPath->clear();
}

void CSettingView::OnCustomPath()
{
    // Enabled before the focus is asked for, since a disabled edit cannot take it.
    m_editCustomPath->setEnabled(true);
    // The flag goes to the document at once and not on saving; while it is set, CheckEntries
    // refuses an empty path.
    m_pDoc->m_bCustomPathChosen = true;
    m_editCustomPath->setFocus();
}

// ---- Keys and buttons ------------------------------------------------------

bool CSettingView::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    if (event->type() == QEvent::FocusIn) {
        const bool entry = widget == m_editPlantCode || widget == m_editPDACode || widget == m_editHost ||
                           widget == m_editPort;
        // m_nKeyboard has the state of the check box at the last exchange. Changing to the system
        // page makes one before the plant code gets the focus, so an unsaved choice already
        // counts.
        if ((entry || widget == m_editCustomPath) && m_nKeyboard == 1)
            InputPanel::Instance().Show();
        if (entry)
            UpdateButtonStates();
        return false;
    }
    return false;
}

bool CSettingView::OffersCommand(int command)
{
    // The base can refuse OK while UpdateButtonStates has it turned off. Accepting it here leaves
    // the refusal to CheckEntries, which names the missing entry.
    return command == cmd::kSettingsOk || CScreenView::OffersCommand(command);
}

bool CSettingView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    // This replaces the base's key handling, so handlers stored with TakeEnterAndEscape are not
    // consulted for this view.
    return HandleKey(key.key());
}

bool CSettingView::HandleKey(int key)
{
    // With arrows false, Left and Right come back as not taken and go on from here.
    return HandleOkCancelKey(key, false, [this] { OnOk(); }, [this] { OnCancel(); });
}

void CSettingView::OnOk()
{
    m_btnOk->SetNormalState();
    SendCommand(cmd::kSettingsOk);
}

void CSettingView::OnCancel()
{
    m_btnCancel->SetNormalState();
    SendCommand(cmd::kSettingsCancel);
}

// ---- Data exchange -------------------------------------------------------

bool CSettingView::ExchangeFromControls()
{
    bool isNumber = false;
    const int port = m_editPort->text().trimmed().toInt(&isNumber);
    // The port is checked before a member is written, so a failure changes nothing. 70000 is a
    // number but out of range and gets the first message; 80a, an empty field or a number too big
    // for an int gets the second. 0 is let through and left to CheckEntries.
    if (!isNumber || port < 0 || port > kMaxPort) {
        DialogSeam::MessageBox(this,
                               isNumber ? "Please enter an integer between 0 and 65535." : "Please enter an integer.",
                               kAppName, MessageIcon::Exclamation, "port");
        m_editPort->selectAll();
        m_editPort->setFocus();
        return false;
    }
    m_strStorage = S(m_cboStorage->currentText());
    m_strPlantCode = S(m_editPlantCode->text());
    m_nPort = port;
    m_strPDACode = S(m_editPDACode->text());
    m_strHostIP = S(m_editHost->text());
    m_strLanguage = S(m_cboLanguage->currentText());
    m_strCustomPath = S(m_editCustomPath->text());
    m_nKeyboard = m_chkKeyboard->isChecked() ? 1 : 0;
    m_nDebug = m_chkDebug->isChecked() ? 1 : 0;
    return true;
}

void CSettingView::ExchangeToControls()
{
    // Setting the plant code fires UpdateButtonStates, which copies the code and host edits into
    // the members; without the flag it would put the old PDA text over m_strPDACode before that is
    // shown. The one call at the end does the work for the whole set.
    m_bFillingControls = true;
    SelectText(m_cboStorage, m_strStorage);
    m_editPlantCode->setText(Q(m_strPlantCode));
    m_editPort->setText(QString::number(m_nPort));
    m_editPDACode->setText(Q(m_strPDACode));
    m_editHost->setText(Q(m_strHostIP));
    SelectText(m_cboLanguage, m_strLanguage);
    m_editCustomPath->setText(Q(m_strCustomPath));
    m_chkKeyboard->setChecked(m_nKeyboard == 1);
    m_chkDebug->setChecked(m_nDebug != 0);
    m_bFillingControls = false;
    UpdateButtonStates();
}

// ---- Save ------------------------------------------------------------------

bool CSettingView::Save()
{
    if (!ExchangeFromControls())
        return false;
    ExchangeToControls();
    if (!CheckEntries())
        return false;
    CTMateDoc& doc = *m_pDoc;
    doc.SetEnableDebugMode(m_nDebug != 0 ? 1 : 0);
    doc.m_strCustomPath = m_strCustomPath;
    const std::string oldStorage = doc.GetStorageLocation();
    const std::string newStorage = ChosenStorage();
    if (CDataFolderMove::IsSameFolder(oldStorage, newStorage))
        return WriteSettings(newStorage);

    CDataFolderMove move(oldStorage, newStorage);
    WaitCursor::Begin();
    // Only a copy is made at this point; the document still names the old storage until
    // WriteSettings runs, so a failure here needs no location put back.
    const bool copied = move.Copy();
    WaitCursor::End();
    if (!copied) {
        WriteLog(oldStorage, "Storage move failed: " + move.GetError(), true);
        ShowSettingsMessage("msgStorageMoveFailed");
        return false;
    }
    if (!WriteSettings(newStorage)) {
        // WriteSettings has already given the document the new storage, so the location is reset
        // along with undoing the move.
        move.Undo();
        doc.SetStorageLocation(oldStorage);
        return false;
    }
    // Called only once the settings have been saved with the new storage; up to then Undo can
    // still be needed.
    move.Finish();
    return true;
}

bool CSettingView::CheckEntries()
{
    // The first missing entry wins, so the user gets one message at a time. The path counts only
    // while Custom path is chosen.
    const char* missing = nullptr;
    if (m_strPlantCode.empty())
        missing = "msgPlantCodeEmpty";
    else if (m_strPDACode.empty())
        missing = "msgPDAEmpty";
    else if (m_strHostIP.empty())
        missing = "msgIPEmpty";
    else if (m_nPort == 0)
        missing = "msgFillPort";
    else if (m_strCustomPath.empty() && m_pDoc->m_bCustomPathChosen)
        missing = "msgCustomPath";
    if (!missing)
        return true;
    ShowSettingsMessage(missing);
    if (std::string_view(missing) == "msgCustomPath")
        m_editCustomPath->setFocus();
    return false;
}

// The chosen storage card; "" (the device's own storage) for the main
// memory entry and for a card that is not there.
std::string CSettingView::ChosenStorage() const
{
    return IsStorageMissing(m_strStorage) ? std::string() : m_strStorage;
}

bool CSettingView::WriteSettings(const std::string& storage)
{
    CTMateDoc& doc = *m_pDoc;
    doc.SetStorageLocation(storage);
    doc.m_strLanguage = m_strLanguage;
    doc.m_bKeyActive = m_nKeyboard == 1;
    doc.m_bAutoDeparture = m_chkAutoDeparture->isChecked();
    doc.m_bUseNavigation = m_chkNavigation->isChecked();
    doc.SetEnableDebugMode(m_chkDebug->isChecked() ? 1 : 0);
    // The controls are read once more so that the values below are those on the screen; a refused
    // port keeps the members as they are.
    if (ExchangeFromControls())
        ExchangeToControls();

    Properties values;
    values.storageLocation = storage;
    values.language = m_strLanguage;
    values.plantCode = m_strPlantCode;
    values.pdaCode = m_strPDACode;
    values.hostIP = m_strHostIP;
    values.port = m_nPort;
    values.customPath = m_strCustomPath;
    values.keyActive = m_nKeyboard == 1;
    values.automaticDeparture = m_chkAutoDeparture->isChecked();
    values.useNavigation = m_chkNavigation->isChecked();
    // The demo flag and the sync message flag have no control on this screen, so the document's
    // current values are written back.
    values.demoVersion = doc.m_bIsDemoVersion;
    values.showMsgAutomSync = doc.m_bShowMsgAutomSync;
    values.enableDebugMode = doc.GetEnableDebugMode() != 0;
    if (SaveProperties(values))
        return true;
    WriteLog(storage, "The settings file could not be written", true);
    ShowSettingsMessage("msgSettingsNotSaved");
    return false;
}

void CSettingView::ShowSettingsMessage(const std::string& key)
{
    DialogSeam::MessageBox(this, Translate(key), Translate("msgDataSettings"), MessageIcon::None, key);
}

// ---- Connection test -----------------------------------------------------

bool CSettingView::RunConnectionTest()
{
    CTMateDoc& doc = *m_pDoc;
    if (!ExchangeFromControls())
        return false;
    // The test uses its own document fields, so unsaved entries can be tried without replacing the
    // document's regular PDA code, host and port.
    doc.m_strTestPDACode = m_strPDACode;
    doc.m_strTestHost = m_strHostIP;
    doc.m_nTestPort = m_nPort;

    CMessageDlg question(this, 0);
    question.SetTexts(Translate("msgDeviceConnect"), Translate("msgTestConnection"), Translate("lblYes"),
                      Translate("lblNo"));
    if (question.DoModal() != IDOK)
        return false;

    SyncSettings settings;
    settings.host = doc.m_strTestHost;
    settings.port = doc.m_nTestPort;
    settings.plantCode = m_strPlantCode;
    settings.pdaCode = doc.m_strTestPDACode;
    settings.dataRoot = doc.GetStorageLocation();
    settings.settlementActive = doc.m_config.GetSettlementActive() == 'Y';
    // Declared outside the block below, so it outlives the client that is given its address.
    CAppSyncHost host(doc, this);
    int result = kSyncConnectionFailed;
    {
        CWebServiceClient client(settings, &host, false);
        WaitCursor::Begin();
        result = client.Run(GetAppVersion(), nullptr, nullptr, false, doc.m_strCustomPath, true, true);
        WaitCursor::End();
    }
    m_tabCtrl->setFocus();
    return result == kSyncOk;
}
