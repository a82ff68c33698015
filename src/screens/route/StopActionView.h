#pragma once
// The earlier form of the stop's summary page: contact calls, the state and
// total of the stop's invoices and its garment figures, with buttons to the
// other stop screens. No command opens it (it has no screen index); it is
// created by its class only.
#include "app/frame/ScreenView.h"
#include "transactions/GarmentFlagMgr.h"
#include "transactions/GarmentReplaceMgr.h"

#include <string>

class CFontStatic;
class CStop;
class CTMateDoc;
class QLabel;
class QPushButton;

class CStopActionView : public CScreenView {
public:
    CStopActionView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);


    std::string GetInvoiceSummary() const { return m_strInvoiceSummary; }
    std::string GetTotalLine() const { return m_strTotalLine; }
    std::string GetContactCount() const { return m_strContacts; }
    std::string GetCreatedOrders() const { return m_strCreatedOrders; }
    std::string GetFlaggedGarments() const { return m_strFlaggedGarments; }

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    QPushButton* AddButton(int id, const char* caption, int x, int y, int command);
    void FillInvoices();
    void FillGarments(const CStop& stop);
    void UpdateButtons(const CStop& stop);
    void OnInvoiceButton();

    CTMateDoc* m_pDoc;
    int m_nInvoiceCount = 0;
    std::string m_strContacts;
    std::string m_strInvoiceSummary;
    std::string m_strTotalLine;
    std::string m_strCreatedOrders;
    std::string m_strFlaggedGarments;
    CGarmentFlagMgr m_flags;
    CGarmentReplaceMgr m_replacements;
};
