#pragma once
// The settings screen (screen 9), opened after the settings password. Two
// tab pages: the user's (language, keyboard, automatic departure,
// navigation, debug mode) and the system's (service path, data storage,
// plant and PDA code, host and port). Ok checks the entries, moves the data
// folder when the storage changed, writes the settings file and returns to
// the start screen, which reads it again; Cancel returns without saving;
// Test Communication tests the connection with the typed host and port.
#include "app/frame/ScreenView.h"


#include <string>

class CConfig;
class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CMainFrame;
class CTMateDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

class CSettingView : public CScreenView {
public:
    static constexpr int kUserPage = 0;
    static constexpr int kSystemPage = 1;
    // The service path that the custom path option stands in for.
    static constexpr const char* kStandardServicePath = "vadididizudedavozeve";

    CSettingView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CSettingView() override;

    bool SaveSettings() override { return Save(); }
    // Enter runs Ok also while Ok is grayed: the save then names the entry
    // that is missing, where a silent refusal would leave the driver
    // guessing.
    bool OffersCommand(int command) override;
    void TestConnection() override { RunConnectionTest(); }

    // Command 32836: true when saved (the start screen opens).
    bool Save();
    // Command 32902: true when the test succeeded; the screen stays.
    bool RunConnectionTest();

    // The button states after a change of the codes, host or port.
    void UpdateButtonStates();
    void ShowPage(int page, bool show);

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void CreateUserPage();
    void CreateSystemPage();
    void ConnectControls();
    void FillStorageList();
    void FillLanguageList();
    void SetCaptions();
    void FillFields();
    void ApplyNavModule();
    void InitTabs();
    void OnTabChanged(int page);
    void OnStandardPath();
    void OnCustomPath();
    bool HandleKey(int key);
    void OnOk();
    void OnCancel();

    // Data exchange: controls to members (false, with the message, when a
    // limit is broken) and members to controls.
    bool ExchangeFromControls();
    void ExchangeToControls();
    bool CheckEntries();
    std::string ChosenStorage() const;
    bool WriteSettings(const std::string& storage);
    void ShowSettingsMessage(const std::string& key);

    QComboBox* m_cboLanguage = nullptr;
    QComboBox* m_cboStorage = nullptr;
    std::string m_strStorage;
    std::string m_strPlantCode;
    int m_nPort = 0;
    std::string m_strPDACode;
    std::string m_strHostIP;
    std::string m_strLanguage;
    std::string m_strTitle;
    std::string m_strCustomPath;
    CFontStatic* m_title = nullptr;
    CTMateDoc* m_pDoc;
    bool m_bFillingControls = false;
    CConfig* m_pConfig = nullptr;
    QTabBar* m_tabCtrl = nullptr;
    int m_nKeyboard = 0;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CImageButton* m_btnTest = nullptr;
    QCheckBox* m_chkKeyboard = nullptr;
    QCheckBox* m_chkAutoDeparture = nullptr;
    QCheckBox* m_chkNavigation = nullptr;
    int m_nDebug = 0;
    QCheckBox* m_chkDebug = nullptr;

    QLabel* m_lblLanguage = nullptr;
    QLabel* m_lblStorage = nullptr;
    QLabel* m_lblPlantCode = nullptr;
    QLabel* m_lblPDACode = nullptr;
    QLabel* m_lblHost = nullptr;
    QLabel* m_lblPort = nullptr;
    QRadioButton* m_rdoStandardPath = nullptr;
    QRadioButton* m_rdoCustomPath = nullptr;
    QLineEdit* m_editCustomPath = nullptr;
    QLineEdit* m_editPlantCode = nullptr;
    QLineEdit* m_editPDACode = nullptr;
    QLineEdit* m_editHost = nullptr;
    QLineEdit* m_editPort = nullptr;
};
