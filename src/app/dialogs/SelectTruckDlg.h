#pragma once
// Lets the driver pick the truck of the day from the truck list; the choice
// is stored with the safety checks. DoModal gives 1 after a truck was chosen
// with OK, 2 on Cancel.
#include "app/dialogs/DialogBase.h"

#include <functional>
#include <string>

class CLanguageMgr;
class CTruckMgr;
class QComboBox;
class QPushButton;

class CSelectTruckDlg : public CDialogBase {
public:
    static constexpr int kTruckListId = 1216;

    // Where the chosen truck's id is kept (the safety check list).
    struct TruckIdLink {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };

    // The document's truck list, safety check list and translation table.
    CSelectTruckDlg(QWidget* parent, const CTruckMgr& trucks, TruckIdLink truckId, const CLanguageMgr& language);
    // Any list with GetTruckId and SetTruckId (the safety check list).
    template <class SafetyChecks>
    CSelectTruckDlg(QWidget* parent, const CTruckMgr& trucks, SafetyChecks& checks, const CLanguageMgr& language)
        : CSelectTruckDlg(parent, trucks,
                          TruckIdLink{[&checks] { return checks.GetTruckId(); },
                                      [&checks](const std::string& id) { checks.SetTruckId(id); }},
                          language)
    {
    }

    int DoModal();

protected:
    // Escape and the close box end the dialog as Cancel.
    void reject() override;

private:
    void InitDialog();
    void SelectStoredTruck();
    void OnOK();

    QComboBox* m_trucksControl;
    const CTruckMgr& m_trucks;
    TruckIdLink m_truckId;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
