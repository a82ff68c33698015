#pragma once
// The document and main frame offscreen with the route-day screens
// registered (the others stay placeholders), a small translation table and
// the fixture routes of tests/fixtures/routeday on the device: route 4711
// not yet started (two stops) and route 4712 already settled.
#include "app/RealKeys.h"
#include "app/ShellFixture.h"

#include "app/controls/ImageButton.h"
#include "screens/route/RouteScreens.h"
#include "screens/route/RouteSelectView.h"

#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <string>

class RouteScreensFixture : public ShellFixture {
protected:
    // Route 4711 in the list (sorted by date: the settled 4712 comes first).
    static constexpr int kNewRoute = 1;
    static constexpr int kSettledRoute = 0;

    void SetUp() override
    {
        ShellFixture::SetUp();
        LoadLanguage("lblYes=Yes\n"
                     "lblNo=No\n"
                     "lblRoute=Route\n"
                     "lblStartMileage=Start mileage\n"
                     "lblEndMileage=End mileage\n"
                     "lblTotalRoute=Total\n"
                     "lblRouteInfo=Route info\n"
                     "msgInvData=Invalid data\n"
                     "msgWarning=Warning\n");
        doc->m_language.Load();
        for (const char* name : {"Route_4711.xml", "Route_4712.xml", "Stop_4711.xml"})
            std::filesystem::copy_file(std::string(TMATE_FIXTURES_DIR) + "/routeday/" + name,
                                       Host(std::string("KELXmlV2/") + name));
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        doc->m_routes.Load();
        RegisterRouteScreens(frame->GetViewRegistry());
    }

    // What the route selection leaves for the screens that follow it. On
    // the route selection itself the route is picked from its list, as the
    // driver does, which also sets what its buttons and menu offer.
    void ChooseRoute(int index)
    {
        if (auto* selection = dynamic_cast<CRouteSelectView*>(frame->GetActiveView())) {
            selection->SelectRouteAt(index);
            return;
        }
        doc->m_nCurrentRoute = index;
        const CRouteHeader* entry = doc->m_routes.GetAt(index);
        ASSERT_NE(entry, nullptr);
        doc->m_currentRoute.SetFolder(doc->GetStorageLocation());
        doc->m_currentRoute.SelectRoute(entry->GetRouteID());
        doc->m_currentRoute.CopyHeader(*entry);
    }

    template <class T>
    T* Find(int id) const
    {
        const QWidget* view = frame->GetActiveView();
        return view ? view->findChild<T*>(QStringLiteral("c%1").arg(id)) : nullptr;
    }

    QLineEdit* Edit() const { return Find<QLineEdit>(1116); }
    // Typing replaces the whole text of the field, as a paste would.
    void Type(const std::string& text) const { Edit()->setText(QString::fromStdString(text)); }
    std::string FieldText() const { return Edit()->text().toStdString(); }
    std::string Text(int id) const
    {
        const auto* label = Find<QLabel>(id);
        return label ? label->text().toStdString() : "<none>";
    }
    bool ButtonEnabled(int id) const { return Find<CImageButton>(id)->isEnabled(); }
    bool ItemEnabled(int screenIndex, int item) const
    {
        return doc->m_pActionItems[static_cast<std::size_t>(screenIndex)][static_cast<std::size_t>(item)].enabled;
    }

    // Presses the row's key as the driver does, the previous key a second
    // before the row's own pause: the screen's and the frame's key rules
    // both see it.
    void PressAfterAKey(const KeyRow& row)
    {
        frame->show();
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, row);
        FlushDeletes();
    }

    std::string Work(const std::string& name) const { return "KELXmlV2/Work/" + name; }
    std::string Export(const std::string& name) const { return "KELXmlV2/Export/" + name; }
};
