#pragma once
// The start screen (screen 0). A new one is made every time screen 0 is
// entered, and each runs the start-up once when it is first shown: the
// settings file (written with defaults when missing), the translation file
// of the Language setting, the captions and menus, Config.xml with the
// version and plant lines, and the start of the navigation program. From
// here the driver goes on to the route manager (after the data version
// check) or, through the password, to the settings screen.
#include "app/frame/ScreenView.h"
#include "platform/FileResult.h"

#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CMainFrame;
class CTMateDoc;
class QLabel;

class CTMateView : public CScreenView {
public:
    static constexpr int kSettingsButtonId = 1022;
    static constexpr int kStartButtonId = 1023;

    CTMateView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // Command 32800: true lets the route manager open.
    bool CheckStart() override;

    void RunStartup();
    static void RemoveCrashLeftovers(const std::string& storage);
    // The settings file into the document; false when a missing file could
    // not be written with the defaults (the defaults are used all the same).
    bool ReadSettings();
    bool LoadTranslation();
    void SetCaptions();
    // Config.xml read again and the version and plant lines shown; true when
    // Config.xml was read.
    bool ShowVersionAndPlant();
    // True when the data on the device fit this program version; otherwise
    // the driver is asked whether to clear the data, and false.
    bool CheckDataVersion();
    void StartNavigation() override;

    const std::string& GetVersionText() const { return m_strVersion; }
    const std::string& GetPlantName() const { return m_strPlantName; }
    const std::string& GetPlantAddress() const { return m_strPlantAddress; }
    const std::string& GetPlantCity() const { return m_strPlantCity; }
    bool IsFirstActivation() const { return !IsFirstUpdateDone(); }

protected:
    // The first activation runs the start-up.
    void OnFirstUpdate() override { RunStartup(); }

private:
    void CreateControls();
    void CopyBoldFont();
    void ShowTranslationMissing();
    // The device root must be a folder the program can write; otherwise the
    // start-up names it and the program ends.
    static FileResult CheckDeviceRoot();
    void ShowDeviceRootUnusable(const FileResult& why);
    void ShowSettingsUnreadable();
    void ClearData();
    void UpdateControls();

    std::string m_strPlantAddress;
    std::string m_strPlantCity;
    std::string m_strPlantName;
    std::string m_strTitle;
    std::string m_strLicensedToLabel;
    std::string m_strLicensedByLabel;
    std::string m_strVersionLabel;
    std::string m_strVersion;
    std::string m_strSettingsError;  // why the settings file could not be read
    CTMateDoc* m_pDoc;

    CFontStatic* m_title = nullptr;
    CImageButton* m_btnSettings = nullptr;
    CImageButton* m_btnStart = nullptr;
    QLabel* m_plantAddress = nullptr;
    QLabel* m_plantCity = nullptr;
    QLabel* m_plantName = nullptr;
    QLabel* m_licensedTo = nullptr;
    QLabel* m_licensedBy = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_version = nullptr;
};
