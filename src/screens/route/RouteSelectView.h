#pragma once
// The route selection (screen 2): every route on the device in a list, and
// for the picked route either its settlement totals (SettlementActive 'Y')
// or its route information. From here the driver starts the route, runs
// the safety check, changes the stop order, ends the route or goes back.
// Picking a route makes it the document's current route and loads its
// safety checks.
#include "app/frame/ScreenView.h"

#include <map>
#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CRouteHeader;
class CTMateDoc;
class QLineEdit;
class QTreeWidget;

class CRouteSelectView : public CScreenView {
public:
    CRouteSelectView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CRouteSelectView() override;

    bool UpdateCommand(CommandUpdate& update) override;
    // Next is Start Route for any chosen route: an ended route, whose Start
    // Route is grayed, opens its stop list to be looked at.
    bool OffersKeyCommand(int key, int command) override;

    // With started: true when the chosen route has a start time. Without:
    // true when the route cannot be ended (ended already, or a stop still
    // open). Works on the route-list entry at the current route index and
    // the current route's stops; no route gives false, and true without.
    static bool TestRouteState(const CTMateDoc& doc, bool started);
    bool TestRouteState(bool started) const { return TestRouteState(*m_pDoc, started); }
    // Loads the chosen route's safety checks, sets the checks-done flag and,
    // when a check is open, asks whether to do the check now.
    static bool AskSafetyCheck(CTMateDoc& doc, QWidget* parent);

    // Picks the route in list row `index`.
    void SelectRouteAt(int index);
    QTreeWidget* GetRouteList() const { return m_routeList; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void CreateLabels();
    void CreateButtons();
    void SetupButtons();
    void RebuildActionsWithoutStopOrder();
    void SetCaptions();
    void ShowGroups(bool totals);
    void FillRouteList();
    void ShowRouteDetails(const CRouteHeader& entry, bool totals);
    void ShowInformation(const CRouteHeader& entry);
    void ShowTotals(const CRouteHeader& entry);
    void EnableRouteButtons(bool haveRoute);
    void PickFromList(int row);
    void OnVoucherChanged();
    void OnVoucherExit();
    void WriteVoucher();
    void OnStartRoute();
    void SetText(int id, const std::string& text);
    CRouteHeader* EntryAtCurrentIndex() const;

    CTMateDoc* m_pDoc;
    QTreeWidget* m_routeList = nullptr;
    QLineEdit* m_voucherEdit = nullptr;
    double m_dVoucherAmount = 0.0;
    double m_dCollections = 0.0;
    std::map<int, CFontStatic*> m_labels;
    CImageButton* m_btnStart = nullptr;
    CImageButton* m_btnStopOrder = nullptr;
    CImageButton* m_btnPreparation = nullptr;
    CImageButton* m_btnEnd = nullptr;
    CImageButton* m_btnBack = nullptr;
    bool m_bWritingVoucher = false;
};
