#pragma once
// The first page of adding a wearer (screen 16): number, names, emblem
// name, department and, where the customer has lockers, bank and locker.
// Next checks them and puts them into the pending change of the document,
// a new-wearer change that the work order later stores; the page writes no
// file. Shown again (Back from the second page) it shows that change.
#include "app/frame/ScreenView.h"

#include <string>

class CImageButton;
class CInventory;
class QComboBox;
class QLabel;
class QLineEdit;

class CAddWearerView : public CScreenView {
public:
    CAddWearerView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CAddWearerView() override;

    // Command 32851: false when a check failed (the driver was told why).
    bool ValidateAndSave() override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LoadLists();
    void ForgetSelectionsOfReadLists();
    void ShowBankAndLocker();
    void ProposeNumber();
    void ShowPendingWearer(const CInventory& wearer);
    void UpdateNextState();
    void RenameNextAction();
    void OnFirstNameChanged();
    void OnEmblemEdited();
    void FilterTypedLocker();
    void FillLockerList();
    void CheckBankText();
    void CheckLockerText();
    bool Refuse(const std::string& key, QWidget* focus);
    void StoreValues(CInventory& wearer) const;
    bool UsesLockerLists() const;
    char LockerFlag() const;

    QLineEdit* m_number = nullptr;
    QLineEdit* m_lastName = nullptr;
    QLineEdit* m_firstName = nullptr;
    QLineEdit* m_emblem = nullptr;
    QComboBox* m_department = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_locker = nullptr;
    QComboBox* m_bankList = nullptr;
    QComboBox* m_lockerList = nullptr;
    QLabel* m_departmentLabel = nullptr;
    QLabel* m_bankLockerLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_lastNameLabel = nullptr;
    QLabel* m_firstNameLabel = nullptr;
    QLabel* m_emblemLabel = nullptr;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnNext = nullptr;
    bool m_bEmblemEntered = false;
    bool m_bFilling = false;
};
