#pragma once
// The main frame and document on a device root that holds the route-day
// fixture (tests/fixtures/routeday): route 501, new, with six open safety
// checks (two of them "Tyres") and route 502, started, every stop visited,
// its one check answered. The real route screens and the frame's own route
// choice are in place; other screens stay placeholders.
#include "app/ShellFixture.h"
#include "app/TMateApp.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogScript.h"
#include "screens/route/RouteScreens.h"

#include <QAbstractButton>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The data exchange itself is not part of these tests: it just succeeds.
class SucceedingExchange : public ExchangeProvider {
public:
    bool OnDataExchange() override { return true; }
};

class RouteDayFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        LoadLanguage("btnOK=OK\n"
                     "btnCancel=Cancel\n"
                     "lblYes=Yes\n"
                     "lblNo=No\n"
                     "lblSafetyCheck=Safety Check\n"
                     "lblNeedMain=NM\n"
                     "lblSafetyCheckRemarks=Safety Check Remarks\n"
                     "msgSafetyPerform=Do you want to perform the safety check now?\n"
                     "msgConfirmCheck=Confirm Check\n"
                     "lblRouteSelection=Route Selection\n"
                     "lblCompleted=Completed\n"
                     "lblInProgress=In Progress\n"
                     "msgMaxAmountVoucher=Voucher too high\n"
                     "msgInvData=Invalid data\n");
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        for (const char* name : {"Route_501.xml", "Stop_501.xml", "Safety_501.xml", "Route_502.xml", "Stop_502.xml",
                                 "Safety_502.xml"})
            PutFile(std::string("KELXmlV2/") + name, Fixture(name));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        UseConfig("1", "N");
        doc->m_routes.SetFolder("");
        doc->m_routes.Load();
        CTMateApp::RegisterViews(frame->GetViewRegistry());
        // The route choice as the program has it; the other areas refuse.
        frame->Providers() = FrameProviders();
        InstallRouteProviders(*doc, *frame);
        frame->Providers().Install<ExchangeProvider>(std::make_shared<SucceedingExchange>());
        frame->show();
    }

    static std::string Fixture(const std::string& name)
    {
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/routeday/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void UseConfig(const std::string& stopOrderChange, const std::string& settlementActive)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" StopOrderChange=\"" + stopOrderChange +
                                           "\" SettlementActive=\"" + settlementActive + "\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    template <class Control = QWidget>
    Control* Find(int id) const
    {
        return frame->GetActiveView()->findChild<Control*>(QStringLiteral("c%1").arg(id));
    }
    std::string TextOf(int id) const
    {
        if (auto* label = Find<QLabel>(id))
            return label->text().toStdString();
        if (auto* button = Find<QAbstractButton>(id))
            return button->text().toStdString();
        return "?";
    }
    bool Enabled(int id) const { return Find<QWidget>(id)->isEnabled(); }
    bool ActionEnabled(int screenIndex, int item) const
    {
        return doc->m_pActionItems[static_cast<std::size_t>(screenIndex)][static_cast<std::size_t>(item)].enabled;
    }
    void Click(int id) { Find<QAbstractButton>(id)->click(); }
    bool CommandEnabled(int command) { return frame->IsCommandEnabled(command); }
};
