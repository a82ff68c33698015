#pragma once
// The stop list's hand-off to the navigation program: the start-navigation
// request for the chosen stop, the navigation program started when this
// program has not started it, and the supervision every 2500 ms (timer 1)
// until the program navigates to the stop and it is reached, the program
// refuses, gives no answer for 80 looks, or is gone. Each end shows a short
// pop-up and restarts the stop list's export check (timer 2) when an export
// may be due.
//
// The stop list keeps one object; the navigation link it makes lives as long
// as the stop list and is reused by later hand-offs.
#include "app/frame/AppNavigationOwner.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

class CLanguageMgr;
class CNavStartSupervisor;
class CNavigationRemote;
class CStop;
class CTMateDoc;
class QWidget;

class CStopNavigation : public QObject {
public:
    static constexpr int kTickMs = 2500;
    static constexpr int kNoticeMs = 3500;
    static constexpr int kDemoWaitMs = 3000;
    static constexpr int kExportCheckMs = 1000;

    // exportTimer is the stop list's export check; it may be null.
    CStopNavigation(CTMateDoc& doc, QWidget* view, QTimer* exportTimer);
    ~CStopNavigation() override;
    CStopNavigation(const CStopNavigation&) = delete;
    CStopNavigation& operator=(const CStopNavigation&) = delete;

    // Hands the stop to the navigation program when the UseNavigation
    // setting is on; nothing otherwise.
    void StartForStop(const CStop& stop);
    // One look of the supervision (timer 1).
    void OnTick();
    // Ends the supervision and forgets the link, without a message.
    void Release();

    bool IsSupervising() const { return m_timer.isActive(); }
    bool HasLink() const { return m_pLink != nullptr; }
    int UnansweredTicks() const;

    // The address the navigation program searches when the stop has no
    // position: country, zip, city, street and house number, comma-separated.
    static std::string AddressText(const CStop& stop);
    // What the wait notice shows of the destination.
    static std::string DestinationCaption(const CStop& stop);

private:
    void NavigateToStop(const CStop& stop);
    void FinishNavigation(const std::string& title, const std::string& message);
    bool StartNavigatorProgram();
    void ShowNotice(const std::string& title, const std::string& message);
    void SetBusy(bool busy);
    std::string DataRoot() const;
    std::string Translate(const std::string& key) const;

    CTMateDoc* m_pDoc;
    CLanguageMgr* m_pLanguage;
    QWidget* m_pView;
    QTimer* m_pExportTimer;
    CAppNavigationOwner m_owner;
    std::unique_ptr<CNavigationRemote> m_pLink;
    std::unique_ptr<CNavStartSupervisor> m_pSupervisor;
    QTimer m_timer;
    bool m_bBusy = false;
    bool m_bInTick = false;
};
