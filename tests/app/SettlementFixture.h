/*
 * Prepares a CTMateDoc without a main frame, so dialogs can be tested on the document alone. SetUp
 * works in a fixed order: it puts a file on the device root, has the document load it, and only
 * then picks the stop and fills the invoice. Tests adjust the stop through RequireSignature and
 * reach a dialog's controls through Find.
 */
#pragma once
// A document on a fresh device root with route 1234 selected, its first
// stop (ID 17, customer 4711 "Bakery & Sons") current, invoice 501 of that
// stop in memory, and the translations the settlement and signature dialogs
// show.
#include "app/dialogs/DialogScript.h"
#include "app/document/TMateDoc.h"
#include "support/DeviceRootFixture.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <string>

class SettlementFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        PutFile("lang.txt",
                "btnOK=OK\nbtnCancel=Cancel\nlblYes=Yes\nlblNo=No\n"
                "msgInvData=Invalid data\nmsgInvalidCashAmount=Invalid amount\n"
                "msgMaxAmountCash=Amount too high\nmsgFillNr=Please fill in the check number\n"
                "lblPayment=Payment\nlblInvoice#=Invoice#\nlblCOD=COD\nlblCharge=Charge\n"
                "lblNoSignReq=No signature required\nlblCash=Cash\nlblCheck=Check\n"
                "lblDelNote=Delivery note\nlblMultiple=Multiple\n"
                "msgSettleInv=Settle this invoice?\nlblConfirmOK=Confirm\n"
                "msgCancelSign=Cancel the signature?\nlblConfirmCancel=Confirm cancel\n"
                "lblSignInvoice=Sign Invoice\nlblSigned=Signed By\nlblClear=Clear\n"
                "msgSign=Please sign the invoice\nmsgPleaseSignDel=Please sign the delivery\n"
                "lblTrekMate=TrekMate\nbtnNoSignature=No Signature\nlblAmount=Amount\n"
                "lblCollected=Collected\nlblDELAYED=DELAYED\nmsgErrorTitle=Error\n"
                "msgInvalidBarcode=Unknown barcode\nlblSignBarcode=Scan Barcode:\n"
                "btnSignature=Signature\nmsgPleaseSignHere=Please Sign here:\n");
        doc.m_language.SetFilePath("\\lang.txt");
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a
        // half-prepared document.
        ASSERT_EQ(doc.m_language.Load(), 1);
        // This also creates KELXmlV2 above Work; copy_file creates no folders itself and would
        // throw without it.
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        std::filesystem::copy_file(std::string(TMATE_FIXTURES_DIR) + "/route/Stop_1234.xml",
                                   Host("KELXmlV2/Stop_1234.xml"));
        doc.m_currentRoute.SetFolder("");
        ASSERT_GT(doc.m_currentRoute.SelectRoute(1234), 0);
        // Stops are counted from 0. The check below matters because RequireSignature uses the stop
        // pointer without testing it.
        doc.m_nCurrentStop = 0;
        ASSERT_NE(doc.GetCurrentStop(), nullptr);
        // The invoice is filled in directly; no invoice file is written for it.
        doc.m_invoice.SetNumber(501);
        doc.m_invoice.SetDAT("20261217");
        doc.m_invoice.SetCOD('Y');
        doc.m_invoice.SetPAY(12.5);
    }

    // Needs a current stop, as SetUp leaves it; after m_nCurrentStop is changed to no stop this
    // must not be called.
    void RequireSignature(char flag) { doc.GetCurrentStop()->SetSignatureRequired(flag); }

public:
    // Looks a control up by its object name, the letter c followed by the id, so 1001 finds
    // "c1001". The result is null when no child of that type has the name. The dialog keeps
    // ownership.
    template <class Control>
    static Control* Find(QDialog& dialog, int id)
    {
        return dialog.findChild<Control*>(QStringLiteral("c%1").arg(id));
    }

protected:
    CTMateDoc doc;
};
