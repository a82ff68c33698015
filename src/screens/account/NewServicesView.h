#pragma once
// The flat-goods services recorded on the hand-held for the current stop's
// customer (screen 23): product, description, frequency, quantity and
// price. Add opens the add screen (32861); Delete (32862) removes the chosen
// service after the frame's question, and the list is written at once.
#include "app/frame/ScreenView.h"

class CImageButton;
class CTMateDoc;
class QTreeWidget;

class CNewServicesView : public CScreenView {
public:
    static constexpr int kListId = 1335;
    static constexpr int kAddId = 1336;
    static constexpr int kDeleteId = 1337;
    static constexpr int kBackId = 1338;

    CNewServicesView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    void DeleteSelectedService() override;
    void FocusServiceList() override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    double CustomerId() const;

    CTMateDoc* m_pDoc;
    QTreeWidget* m_list = nullptr;
    CImageButton* m_btnAdd = nullptr;
    CImageButton* m_btnDelete = nullptr;
    CImageButton* m_btnBack = nullptr;
    int m_nSelected = -1;
};
