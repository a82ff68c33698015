/*
 * Brings a route-day test to one known state and hands it small helpers for checking what a stop
 * screen did. SetUp builds on the base fixture, gives the document its texts and its day, and
 * chooses the route last. A test can then replace the configuration, reach a stop of the current
 * route in memory, and compare it with the files in Work, Export or the data folder, read back as
 * plain text.
 */
#pragma once
// The route-day fixture with route 501 chosen as the current route and its
// first stop (61, "Bakery & Sons", customer 4711) as the current stop, the
// clock at 10:30 on 8 January 2024 (a Monday, also the program's start
// date), and the texts of the stop screens.
#include "RouteDayFixture.h"

#include "app/frame/ScreenClass.h"
#include "platform/Clock.h"
#include "route/Stop.h"

#include <QDateTime>

class StopScreenFixture : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        LoadLanguage("btnOK=OK\nbtnCancel=Cancel\nlblYes=Yes\nlblNo=No\n"
                     "lblReasonUndel=Reason\nlblNewDelivDate=Next delivery\n"
                     "lblVisitedDay=visited\nlblNotVisitedDay=not visited\n"
                     "msgNextDelDateNotVisited=Not a delivery day\nmsgWarning=Warning\n"
                     "msgStopOrderChange=Save the changed order?\nlblTitleQuesMsg=Question\n"
                     "msgBackSaveWhenClose1=Drop the changes\nmsgBackSaveWhenClose2=and "
                     "leave?\n"
                     "msgWarningDuplicateStop1=Number "
                     "taken\nmsgWarningDuplicateStop2=choose another\n"
                     "msgEnterNr=Enter a number\nmsgInvData=Invalid data\n"
                     "lblOpen=Open\nlblBreak=Break\nlblSignReq=Signature required\n"
                     "lblProofVisit=Proof of visit\nlblCashOnDelivery=Cash on delivery\n"
                     "lblStopType_1=Delivery\nlblStopType_2=Pick-up\nlblStopType_4=Service\n"
                     "lblRoute=Route\nlblNewStop=New stop\n"
                     "lblInv=Inv\nlblSettled=Settled\nlblUnsettled=Unsettled\nlblInProgress="
                     "In Progress\n"
                     "lblTotal=Total \n");
        // The document has a language table of its own, so it is pointed at the file of the
        // fixture's table and loaded as well.
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        Clock::SetFixed(QDateTime(QDate(2024, 1, 8), QTime(10, 30)));
        // A plain string that does not follow the fixed clock: whoever changes the date above must
        // change this one with it.
        doc->m_strToday = "20240108";
        ChooseRoute501();
    }
    void TearDown() override
    {
        // The clock is shared by the whole program, so a fixed time left behind would reach the
        // tests that run afterwards.
        Clock::UseSystem();
        RouteDayFixture::TearDown();
    }

    void ChooseRoute501()
    {
        CCurrentRoute& route = doc->m_currentRoute;
        route.SetFolder("");
        route.ResetRouteID();
        route.SelectRoute(501);
        // Entry 0 of the route list is route 501; the index stored below has to name the same
        // entry.
        route.CopyHeader(*doc->m_routes.GetAt(0));
        doc->m_nCurrentRoute = 0;
        doc->m_nCurrentStop = 0;
    }

    void UseConfigXml(const std::string& attributes)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" " + attributes + "/>");
        // Defaults come first, so that an attribute missing from this file does not keep its value
        // from an earlier call.
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    CStop& Stop(int index) const { return *doc->m_currentRoute.GetStopAt(index); }
    std::string Work(const std::string& name) const { return FileBytes("KELXmlV2/Work/" + name); }
    std::string Export(const std::string& name) const { return FileBytes("KELXmlV2/Export/" + name); }
    std::string Data(const std::string& name) const { return FileBytes("KELXmlV2/" + name); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};
