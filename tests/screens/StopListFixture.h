/*
 * Adds a route in progress to the files of the inherited route day and makes the document read
 * them. SetUp writes the language, route, stop and configuration files first and loads the route
 * list last, so what the screens see has gone through the normal loading code. The static helpers
 * only build XML text; WriteConfig and ChooseRoute act on the document. A test may call
 * WriteConfig again for other switches, and calls ChooseRoute when its screen needs a current
 * route, because SetUp selects none itself.
 */
#pragma once
// The route-day fixture with one more route, 503, started on the day after
// route 502, whose six stops stand in every visit state:
//   row 0  stop 1  visited (1)
//   row 1  stop 2  open (0), driver instructions, "&" in the name
//   row 2  stop 3  undelivered (2)
//   row 3  stop 4  work recorded (3)
//   row 4  stop 5  open (0)
//   row 5  stop 6  visited (1)
// Config.xml is written with the switches the stop screens look at.
#include "screens/RouteDayFixture.h"
#include "screens/route/RouteChoice.h"

#include <string>

class StopListFixture : public RouteDayFixture {
protected:
    static constexpr int kRoute503 = 2;  // its index in the route list

    void SetUp() override
    {
        RouteDayFixture::SetUp();
        LoadLanguage("lblRoute=Route\n"
                     "lblStop=Stop\n"
                     "lblName=Name\n"
                     "lblStatus=Status\n"
                     "lblVisited=Done\n"
                     "lblSettled=Paid\n"
                     "lblUndel=Not delivered\n"
                     "lblContact=Contact\n"
                     "lblPhone=Phone\n"
                     "lblMob=Mobile\n"
                     "lblDrivingDir=Driving directions\n"
                     "lblArrivalT=Arrived at\n"
                     "lblOpen=Open\n"
                     "lblBreak=Break\n"
                     "lblSignReq=Signature required\n"
                     "lblCashOnDelivery=Cash on delivery\n"
                     "lblProofVisit=Proof of visit\n"
                     "lblTitleProd=Products\n"
                     "lblCode=Code\n"
                     "lblTube=Tube\n"
                     "lblFreq=Freq\n"
                     "btnOK=OK\n");
        // The document has a language object of its own, so it takes over the path of the
        // fixture's one and loads the same texts.
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        PutFile("KELXmlV2/Route_503.xml", RouteXml("503", "20240107", "3", "08:00", "500", "0"));
        PutFile("KELXmlV2/Stop_503.xml", StopsXml());
        WriteConfig("N", "N", "0", "");
        // Has to follow the writing of Route_503.xml: a list loaded before it would lack the route
        // that kRoute503 points to.
        doc->m_routes.Load();
    }

    // The arguments go into the attributes unescaped, so they must already be valid XML text.
    // EndTime is fixed as empty, which leaves the route unfinished. SettledStops 2 of TotalStops 6
    // agrees with the two stops of status 1 in StopsXml.
    static std::string RouteXml(const std::string& id, const std::string& date, const std::string& number,
                                const std::string& start, const std::string& startMileage,
                                const std::string& endMileage)
    {
        return "<Route RouteID=\"" + id + "\" Date=\"" + date + "\" RouteNumber=\"" + number + "\" StartTime=\"" +
               start + "\" EndTime=\"\" StartMileage=\"" + startMileage + "\" EndMileage=\"" + endMileage +
               "\" RouteDescription=\"East &amp; harbour\" RouteManName=\"Jan Smit\" TruckCode=\"TR-3\" "
               "PrebilledAmountCharge=\"100\" PrebilledAmountCOD=\"50\" PlusAdjustmentsCharge=\"1\" "
               "PlusAdjustmentsCOD=\"2\" MinusAdjustmentsCharge=\"3\" MinusAdjustmentsCOD=\"4\" "
               "TotalUndeliveredCharge=\"40\" TotalUndeliveredCOD=\"30\" PayThisAmountCharge=\"60\" "
               "PayThisAmountCOD=\"20\" TotalCollectionsCharge=\"0\" TotalCollectionsCOD=\"0\" "
               "VoucherAmount=\"0\" TotalStops=\"6\" SettledStops=\"2\" SafetyRemarks=\"\"/>";
    }

    // Most fields derive from the stop number, so a test can tell the rows apart: number 2 gives
    // CustID 802, CNr 4802, Zip 1002 and phone 555-02. The name must come escaped. The extra text
    // is pasted in as further attributes and must not repeat one written here, since XML forbids
    // duplicates.
    static std::string Stop(const std::string& id, int number, const std::string& name, int status,
                            const std::string& extra = "")
    {
        const std::string n = std::to_string(number);
        return "<Stop ID=\"" + id + "\" StopNu=\"" + n + "\" CustID=\"80" + n + "\" CNr=\"480" + n + "\" CNa=\"" +
               name + "\" CA1=\"Main street " + n + "\" CA2=\"Unit " + n + "\" Cit=\"Harbour\" Sta=\"ST\" " +
               "Zip=\"100" + n + "\" CPN=\"Ann " + n + "\" CPP=\"555-0" + n + "\" CPM=\"06-" + n +
               "\" Status=\"" + std::to_string(status) + "\" GW=\"\" GL=\"\" DeI=\"\" DayS=\"\" DayE=\"\" " +
               "AT=\"00:00\" DT=\"00:00\" TM=\"0\" VM=\"0\" " + extra + "/>";
    }

    static std::string StopsXml()
    {
        return "<StopHeaderData RouteID=\"503\">" + Stop("81", 1, "First stop", 1) +
               Stop("82", 2, "Smith &amp; Co", 0, "DrI=\"Gate code 12\"") + Stop("83", 3, "Third", 2) +
               Stop("84", 4, "Fourth", 3) + Stop("85", 5, "Fifth", 0) + Stop("86", 6, "Sixth", 1) +
               "</StopHeaderData>";
    }

    void WriteConfig(const std::string& settlement, const std::string& autoSyncStop, const std::string& syncTimer,
                     const std::string& laundryCode)
    {
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" StopOrderChange=\"1\" SettlementActive=\"" +
                                           settlement + "\" AutoSyncStop=\"" + autoSyncStop + "\" SyncTimer=\"" +
                                           syncTimer + "\" LaundryCode=\"" + laundryCode + "\"/>");
        // Defaults come first, so that a setting the new file leaves out does not keep its value
        // from an earlier load.
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    // The route made current as the route selection leaves it.
    void ChooseRoute(int index)
    {
        // The index must be a valid one, as the route found there is dereferenced unchecked.
        doc->m_nCurrentRoute = index;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(index));
    }
};
