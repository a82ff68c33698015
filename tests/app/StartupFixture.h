#pragma once
// The whole program on a device root that a test prepares first: settings
// file, Config.xml, translation files and storage cards. Start() runs the
// program's own start-up to the start screen.
#include "app/TMateApp.h"
#include "app/TestProviders.h"
#include "app/controls/InputPanel.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/Settings.h"
#include "support/DeviceRootFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Frame operations that note what the start screen asks of the frame.
class RecordingFrameOperations : public ProgramProvider, public ExchangeProvider {
public:
    bool AskSettingsPassword() override
    {
        ++passwordRequests;
        return passwordAnswer;
    }
    void ReinitRouteData() override { ++reinits; }

    bool passwordAnswer = false;
    int passwordRequests = 0;
    int reinits = 0;
};

class StartupFixture : public DeviceRootFixture {
protected:
    void TearDown() override
    {
        app.reset();
        FlushDeletes();
        InputPanel::Instance().Hide();
        for (const auto& card : cards_) {
            std::error_code ec;
            std::filesystem::remove_all(card, ec);
        }
        DeviceRootFixture::TearDown();
    }

    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The settings file as the program writes it.
    void WriteSettings(const Properties& values) { ASSERT_TRUE(WriteProperties(values)); }
    void WriteSettingsText(const std::string& text) { PutFile("Program Files/Trek Mate/TMate.properties", text); }
    std::string SettingsText() const { return FileBytes("Program Files/Trek Mate/TMate.properties"); }

    // Config.xml of a data folder ("" the device's own, else a card's name).
    void WriteConfig(const std::string& attributes, const std::string& card = "")
    {
        PutFile(DataFolder(card) + "Config.xml", "<?xml version=\"1.0\"?>\n<Config " + attributes + "/>");
    }
    static std::string DataFolder(const std::string& card) { return card.empty() ? "KELXmlV2/" : card + "/KELXmlV2/"; }

    void WriteTranslation(const std::string& language, const std::string& lines)
    {
        PutFile("Program Files/Trek Mate/KELTM_" + language + ".txt", lines);
    }

    // A storage card: a link at the top of the device root to a folder
    // elsewhere, as a mounted card looks.
    std::filesystem::path MakeStorageCard(const std::string& name)
    {
        char pattern[] = "/tmp/tmate-card-XXXXXX";
        const std::filesystem::path card = mkdtemp(pattern);
        cards_.push_back(card);
        std::filesystem::create_directory_symlink(card, Host(name));
        return card;
    }

    bool Start()
    {
        app = std::make_unique<CTMateApp>();
        return app->InitInstance();
    }

    CMainFrame& Frame() const { return *app->GetMainWnd(); }
    CTMateDoc& Doc() const { return *app->GetDoc(); }

    RecordingFrameOperations& RecordFrameOperations()
    {
        auto operations = std::make_shared<RecordingFrameOperations>();
        RecordingFrameOperations& recording = *operations;
        InstallTestProviders(Frame(), operations);
        return recording;
    }

    std::string Shown() const
    {
        const QWidget* view = Frame().GetActiveView();
        return view ? view->objectName().toStdString() : "";
    }

    template <class Control>
    Control* Find(int id) const
    {
        QWidget* view = Frame().GetActiveView();
        return view ? view->findChild<Control*>(QStringLiteral("c%1").arg(id)) : nullptr;
    }

    std::string LabelText(int id) const
    {
        const QLabel* label = Find<QLabel>(id);
        return label ? label->text().toStdString() : "<no control " + std::to_string(id) + ">";
    }

    std::unique_ptr<CTMateApp> app;

private:
    std::vector<std::filesystem::path> cards_;
};
