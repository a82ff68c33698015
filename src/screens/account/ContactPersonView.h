#pragma once
// The contact persons of the current stop's customer (screen 10, opened by
// Contacts on the stop actions): their names and functions in a list, and
// the name, phone and mobile number of the chosen one below it. Back
// returns to the stop actions. Reads only; writes nothing.
#include "app/frame/ScreenView.h"

class CFontStatic;
class CImageButton;
class QLabel;
class QTreeWidget;

class CContactPersonView : public CScreenView {
public:
    CContactPersonView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The person at that row of the stop's list is shown below the list;
    // nothing changes outside the list.
    void ShowContactPerson(int index);

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();

    QTreeWidget* m_list = nullptr;
    CFontStatic* m_name = nullptr;
    QLabel* m_phoneLabel = nullptr;
    CFontStatic* m_phone = nullptr;
    QLabel* m_mobileLabel = nullptr;
    CFontStatic* m_mobile = nullptr;
    CImageButton* m_btnBack = nullptr;
};
