// The delivery and invoice signature dialogs.
#include "SettlementFixture.h"
#include "app/WindowInput.h"

#include "app/controls/InkControl.h"
#include "app/dialogs/CollectedCashDlg.h"
#include "app/dialogs/InvoiceSignDlg.h"
#include "app/dialogs/SignBarcodeDlg.h"
#include "app/dialogs/SignDlg.h"
#include "route/DelPoint.h"
#include "support/WriteFailureTold.h"
#include "transactions/StopTransactionMgr.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using Base = CSignDlgBase;

QPushButton* Button(QDialog& dialog, int id)
{
    return SettlementFixture::Find<QPushButton>(dialog, id);
}

CInkControl* Ink(QDialog& dialog)
{
    return SettlementFixture::Find<CInkControl>(dialog, Base::kInkId);
}

QLineEdit* Initials(QDialog& dialog)
{
    return SettlementFixture::Find<QLineEdit>(dialog, Base::kInitialsId);
}

// Draws one line through three points directly on the pad, without mouse events or a change of
// focus. The initials stay as they are, so tests can combine the two freely.
void Stroke(QDialog& dialog)
{
    Ink(dialog)->SimulateStroke({{10, 10}, {50, 30}, {90, 15}});
}

// A blank pad would also make a readable bitmap of the right size, so this looks for a pixel
// darker than mid-grey and stops at the first. An image without pixels gives false.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

class SignatureDlgTest : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        // 'N' is the delivery mode, in which most of these tests work; those about the invoice
        // switch to 'Y' before they build their dialogs.
        doc.m_config.SetSettlementActive('N');
    }

    // An empty barcode is allowed and adds a point that has none. Points are added to the
    // fixture's stop and stay for the rest of the test.
    void AddScannedBarcode(const std::string& barcode)
    {
        auto point = std::make_unique<CDelPoint>();
        point->SetScannedBarcode(barcode);
        doc.m_deliveryStop.AddDelPoint(std::move(point));
    }

    const std::string deliveryFile = "KELXmlV2/Work/DeliveryStop_17_1234.bmp";
    const std::string invoiceFile = "KELXmlV2/Work/Inv_501_1234.bmp";
};

TEST_F(SignatureDlgTest, DeliverySignatureIsSavedAsABitmapOfThePad)
{
    CSignDlg dialog(doc);
    DialogScript dialogs(&doc.m_language);
    QSize padSize;
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& open) {
        // ScriptSign returns a callback that signs and fills in the initials; here it is run by
        // hand so that the pad can be measured afterwards, while the dialog is still open.
        Base::ScriptSign("ab")(open);
        padSize = Ink(open)->size();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetInitials(), "AB");
    EXPECT_FALSE(dialog.SignedByBarcode());
    // Decodes the saved bytes instead of only asking whether the file exists, so a file that is
    // damaged or not a bitmap fails here.
    const QImage image = QImage::fromData(QByteArray::fromStdString(FileBytes(deliveryFile)), "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), padSize);
    EXPECT_EQ(padSize, QSize(238, 80)) << "the pad spans the screen in delivery mode";
    EXPECT_TRUE(HasInk(image));
    EXPECT_EQ(dialogs.ShownDialogs().front().text, "Bakery & Sons");
}

TEST_F(SignatureDlgTest, InvoiceSignatureIsConfirmedAndSavedUnderTheInvoice)
{
    doc.m_config.SetSettlementActive('Y');
    // No comes first: once the Yes run has written the invoice's bitmap, the check that a refusal
    // leaves none would find that file.
    for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
        // The invoice dialog needs a cash dialog to refer to. This one is never run; it has to be
        // declared first so that it outlives the dialog using it.
        CCollectedCashDlg cash(nullptr, doc);
        CInvoiceSignDlg dialog(cash, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(CInvoiceSignDlg::kSeamKey, DialogAnswer::Ok, Base::ScriptSign("jd"));
        dialogs.Expect("msgSettleInv", answer);
        const int result = dialog.DoModal();
        if (answer == DialogAnswer::No) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_FALSE(HostExists(invoiceFile));
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.GetInitials(), "JD");
            EXPECT_TRUE(HostExists(invoiceFile));
        }
        EXPECT_FALSE(HostExists(deliveryFile));
    }
}

TEST_F(SignatureDlgTest, OkNeedsTheSignatureAndTheInitials)
{
    struct Case {
        bool stroke;
        const char* initials;
        bool ok;
    };
    CSignDlg dialog(doc);
    DialogScript dialogs(&doc.m_language);
    std::vector<bool> enabled;
    std::string shownInitials;
    bool clearedAll = false;
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        // All four combinations of stroke and initials; only the last, with both, may enable OK.
        for (const Case& c : {Case{false, "", false}, Case{false, "AB", false}, Case{true, "", false},
                              Case{true, "AB", true}}) {
            // Empties the pad and the field, since the cases share one open dialog and a stroke
            // from the one before would count for the next.
            Button(open, Base::kClearId)->click();
            if (c.stroke)
                Stroke(open);
            Initials(open)->setText(c.initials);
            enabled.push_back(Button(open, Base::kOkId)->isEnabled());
        }
        // Eight lower-case letters test both rules at once: the text is cut to six and turned into
        // capitals.
        Initials(open)->setText("abcdefgh");
        shownInitials = Initials(open)->text().toStdString();
        Button(open, Base::kClearId)->click();
        // Clear has to undo three things together: the ink, the initials and the enabled OK. An OK
        // left enabled would let an empty pad be saved.
        clearedAll = !Ink(open)->GetModified() && Initials(open)->text().isEmpty() &&
                     !Button(open, Base::kOkId)->isEnabled();
    });
    dialog.DoModal();
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(shownInitials, "ABCDEF") << "at most 6 characters, upper case";
    EXPECT_TRUE(clearedAll);
}

TEST_F(SignatureDlgTest, AFailedWriteKeepsTheDialogOpenAndUnsigned)
{
    CSignDlg dialog(doc);
    DialogScript dialogs(&doc.m_language);
    bool stayedOpen = false;
    dialogs.Expect("msgSignatureNotSaved", DialogAnswer::Ok);
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& open) {
        Base::ScriptSign("AB")(open);
        // Armed after signing, so that the failure meets the write that the click starts. It is
        // lifted before the script's OK, which is the second attempt with the same signature.
        FaultInjection::FailOperation(1);
        Button(open, Base::kOkId)->click();
        stayedOpen = open.isVisible();
        FaultInjection::Reset();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << "the second OK saves";
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(HostExists(deliveryFile));
    // Staying open is not enough: the driver must also be told that the write failed, in the words
    // given here.
    ExpectWriteFailureToldAs(dialogs, "msgSignatureNotSaved", "The data could not be written.", deliveryFile, root_);
}

TEST_F(SignatureDlgTest, AFailedWriteThatIsCancelledLeavesNoSignature)
{
    CSignDlg dialog(doc);
    DialogScript dialogs(&doc.m_language);
    dialogs.Expect("msgSignatureNotSaved", DialogAnswer::Ok);
    // The failed save leaves the stroke and the initials in place, so the Cancel that follows
    // still asks before it discards them.
    dialogs.Expect("msgCancelSign", DialogAnswer::Yes);
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        Base::ScriptSign("AB")(open);
        FaultInjection::FailOperation(1);
        Button(open, Base::kOkId)->click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(HostExists(deliveryFile));
}

TEST_F(SignatureDlgTest, AnExistingSignatureIsReplacedOnlyWhenTheDriverSaysSo)
{
    // The earlier signature lies in the Export folder, not in Work where a new one is written, so
    // the dialog has to look for it there too.
    PutFile("KELXmlV2/Export/DeliveryStop_17_1234.bmp", "earlier");
    CSignDlg dialog(doc);
    DialogScript dialogs(&doc.m_language);
    bool stayedOpen = false;
    // The same question is expected twice and the answers are used in order: No for the click in
    // the callback, which keeps the dialog open, and Yes for the script's OK.
    dialogs.Expect("Replace it?", DialogAnswer::No);
    dialogs.Expect("Replace it?", DialogAnswer::Yes);
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& open) {
        Base::ScriptSign("AB")(open);
        Button(open, Base::kOkId)->click();
        stayedOpen = open.isVisible();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(HostExists(deliveryFile));
    // Replacing means writing a new bitmap to Work; the exported one keeps its bytes.
    EXPECT_EQ(FileBytes("KELXmlV2/Export/DeliveryStop_17_1234.bmp"), "earlier");
}

TEST_F(SignatureDlgTest, CancelAsksOnlyWhenSomethingWasEntered)
{
    struct Case {
        bool stroke;
        const char* initials;
        bool asks;
    };
    // Either a stroke or a single initial is enough to bring up the question; an untouched dialog
    // closes at once.
    for (const Case& c : {Case{false, "", false}, Case{true, "", true}, Case{false, "A", true}}) {
        CSignDlg dialog(doc);
        DialogScript dialogs(&doc.m_language);
        bool stayedOpen = false;
        if (c.asks) {
            // No answers the click in the callback and keeps the dialog open; Yes answers the
            // script's Cancel afterwards, without which the dialog could not close.
            dialogs.Expect("msgCancelSign", DialogAnswer::No);
            dialogs.Expect("msgCancelSign", DialogAnswer::Yes);
        }
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            if (c.stroke)
                Stroke(open);
            Initials(open)->setText(c.initials);
            if (c.asks) {
                Button(open, IDCANCEL)->click();
                stayedOpen = open.isVisible();
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(stayedOpen, c.asks);
        EXPECT_FALSE(HostExists(deliveryFile));
    }
}

// Enter runs OK once the signature and the initials are there, whichever
// control has the focus (a focused button takes it not for itself);
// Escape is Cancel, with its question when something was entered.
TEST_F(SignatureDlgTest, EnterIsOkAndEscapeCancelOnEveryControl)
{
    // The script answers Cancel in every case, so a result of IDOK can only come from the key.
    // "Enter unsigned" is the one case where the key does nothing: the dialog stays open and the
    // script's Cancel ends it.
    const struct {
        const char* what;
        int focus;
        Qt::Key key;
        bool signedUp;  // a stroke on the pad and initials typed
        int result;
        bool stayedOpen;
    } cases[] = {
        {"Enter in the initials", Base::kInitialsId, Qt::Key_Return, true, IDOK, false},
        {"Enter on the pad", Base::kInkId, Qt::Key_Enter, true, IDOK, false},
        {"Enter on Clear", Base::kClearId, Qt::Key_Return, true, IDOK, false},
        {"Enter on Cancel", IDCANCEL, Qt::Key_Return, true, IDOK, false},
        {"Enter unsigned", Base::kInitialsId, Qt::Key_Return, false, IDCANCEL, true},
        {"Escape unsigned", Base::kOkId, Qt::Key_Escape, false, IDCANCEL, false},
        {"Escape signed, confirmed", Base::kInkId, Qt::Key_Escape, true, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A bitmap left by the case before would satisfy the file check at the end, whatever this
        // case did.
        std::filesystem::remove(Host(deliveryFile));
        CSignDlg dialog(doc);
        DialogScript dialogs(&doc.m_language);
        // Only Escape on a signed dialog asks. The expectation is left out elsewhere because no
        // question may appear there.
        if (c.signedUp && c.key == Qt::Key_Escape)
            dialogs.Expect("msgCancelSign", DialogAnswer::Yes);
        bool stayedOpen = false;
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            if (c.signedUp) {
                Stroke(open);
                Initials(open)->setText("AB");
            }
            QWidget* focus = SettlementFixture::Find<QWidget>(open, c.focus);
            // An ASSERT that fails here leaves just the callback; the test goes on with the checks
            // below DoModal.
            ASSERT_NE(focus, nullptr);
            focus->setFocus();
            QTest::keyClick(focus, c.key);
            stayedOpen = open.isVisible();
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(stayedOpen, c.stayedOpen);
        EXPECT_EQ(HostExists(deliveryFile), c.result == IDOK);
        EXPECT_TRUE(dialogs.Failures().empty());
    }
}

// Before the signature the initials never keep the focus, whichever way it
// reaches them: the pad takes it back (asking for the signature when the
// driver moved there), so keys typed then reach nothing. Once the pad is
// signed the initials take their keys, and Enter signs off. The delivery's
// and the invoice's dialogs alike.
TEST_F(SignatureDlgTest, TheInitialsTakeKeysOnlyAfterTheSignatureKeys)
{
    // Four ways for the focus to reach the initials. The first two are the driver's own moves and
    // bring up the request to sign; with the other two the pad takes the focus back silently.
    enum class Way { Tap, Tab, WindowBackInFront, Program };
    const struct {
        const char* what;
        Way way;
        bool asks;  // for the signature
    } cases[] = {
        {"a tap", Way::Tap, true},
        {"Tab from the pad", Way::Tab, true},
        {"the window back in front with the field as its focus", Way::WindowBackInFront, false},
        {"the program", Way::Program, false},
    };
    for (const bool invoice : {false, true}) {
        doc.m_config.SetSettlementActive(invoice ? 'Y' : 'N');
        const std::string& file = invoice ? invoiceFile : deliveryFile;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(invoice ? "invoice, " : "delivery, ") + c.what);
            std::filesystem::remove(Host(file));
            // Declared before the dialog that may refer to it, so it is destroyed after it. The
            // delivery runs leave it unused.
            CCollectedCashDlg cash(nullptr, doc);
            std::unique_ptr<CSignDlgBase> dialog;
            if (invoice)
                dialog = std::make_unique<CInvoiceSignDlg>(cash, doc);
            else
                dialog = std::make_unique<CSignDlg>(doc);
            DialogScript dialogs(&doc.m_language);
            if (c.asks)
                dialogs.Expect(invoice ? "msgSign" : "msgPleaseSignDel", DialogAnswer::Ok);
            // Starts as true, the value that fails the check at the end, so a callback that never
            // ran is noticed.
            bool okBeforeInitials = true;
            const char* seamKey = invoice ? CInvoiceSignDlg::kSeamKey : CSignDlg::kSeamKey;
            dialogs.Expect(seamKey, DialogAnswer::Cancel, [&](QDialog& open) {
                QLineEdit& initials = *Initials(open);
                CInkControl& pad = *Ink(open);
                WindowOf(open);
                switch (c.way) {
                case Way::Tap:
                    TapInWindow(initials);
                    break;
                case Way::Tab:
                    pad.setFocus();
                    KeyIntoWindow(open, Qt::Key_Tab);
                    break;
                case Way::WindowBackInFront:
                    // Without an active window setFocus only marks the field as the one to receive
                    // the focus; it gets it when the dialog is activated again, as on a return
                    // from another program.
                    QApplication::setActiveWindow(nullptr);
                    initials.setFocus();
                    QApplication::setActiveWindow(&open);
                    break;
                case Way::Program:
                    initials.setFocus();
                    break;
                }
                EXPECT_EQ(open.focusWidget(), &pad);
                // Keys go to the window, and so to whatever holds the focus. Sent to the field
                // directly they would get in and prove nothing.
                TypeIntoWindow(open, "ab");
                EXPECT_EQ(initials.text().toStdString(), "");

                // The customer signs with a finger; then the initials.
                QWindow* window = WindowOf(open);
                // The events go to the window, so the points on the pad are converted to the
                // dialog's coordinates first.
                const QPoint from = pad.mapTo(&open, QPoint(10, 10));
                QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
                QTest::mouseMove(window, pad.mapTo(&open, QPoint(60, 40)));
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, pad.mapTo(&open, QPoint(120, 20)));
                // The pad is signed but the initials are still empty, so OK must not be available
                // yet.
                okBeforeInitials = Button(open, Base::kOkId)->isEnabled();
                TapInWindow(initials);
                EXPECT_EQ(open.focusWidget(), &initials);
                TypeIntoWindow(open, "ab");
                EXPECT_EQ(initials.text().toStdString(), "AB");
                EXPECT_TRUE(Button(open, Base::kOkId)->isEnabled());
                // Enter signs off and gives the IDOK expected below, although the script's own
                // answer is Cancel. For an invoice the question about settling follows first.
                KeyIntoWindow(open, Qt::Key_Return);
            });
            if (invoice)
                dialogs.Expect("msgSettleInv", DialogAnswer::Yes);
            EXPECT_EQ(dialog->DoModal(), IDOK);
            EXPECT_FALSE(okBeforeInitials);
            EXPECT_EQ(dialog->GetInitials(), "AB");
            EXPECT_TRUE(HostExists(file));
            // The request to sign is expected once at most, for the first move. A second one after
            // the signature would show up here as a failure.
            EXPECT_TRUE(dialogs.Failures().empty()) << "the tap into the field once signed asks nothing";
        }
    }
}

TEST_F(SignatureDlgTest, DelayedMarkerOfTheInvoice)
{
    doc.m_config.SetSettlementActive('Y');
    struct Case {
        char cod;
        const char* collected;
        const char* marker;
    };
    // The marker needs both conditions: 'Y' with 10 shows "DELAYED", 'Y' with 12.50 leaves it
    // empty, and so does 'N' with the same 10.
    for (const Case& c : {Case{'Y', "12.50", ""}, Case{'Y', "10", "DELAYED"}, Case{'N', "10", ""}}) {
        doc.m_invoice.SetCOD(c.cod);
        CCollectedCashDlg cash(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        std::string marker;
        std::string collected;
        RequireSignature('Y');
        dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Ok,
                       CCollectedCashDlg::ScriptEntry({.amount = c.collected}));
        // The signature dialog is opened by the cash dialog's OK, so only the cash dialog is run
        // here. The labels are read while it is open and compared later.
        dialogs.Expect(CInvoiceSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            marker = Find<QLabel>(open, Base::kDelayedId)->text().toStdString();
            collected = Find<QLabel>(open, Base::kCollectedId)->text().toStdString();
        });
        cash.DoModal();
        EXPECT_EQ(marker, c.marker) << c.cod << " " << c.collected;
        // The amount is shown with two decimals however it was typed: "10" becomes "10.00".
        EXPECT_EQ(collected, c.cod == 'Y' && std::string(c.collected) == "12.50" ? "12.50" : "10.00");
    }
}

TEST_F(SignatureDlgTest, NoSignatureButtonRule)
{
    doc.m_config.SetNoSignatureButton('Y');
    struct Case {
        char settlement;
        char signatureRequired;
        const char* barcode;
        bool scanned;  // the stop has a barcode-scan transaction
        bool shown;
        bool enabled;
    };
    // The button is enabled only in the second case: a signature is required, a barcode exists and
    // no scan has been recorded. Each of the others lacks one of these, and with 'X' the button is
    // not even shown.
    const Case cases[] = {
        // The delivery points only grow: the one without a barcode first.
        {'N', 'Y', "", false, true, false},     {'N', 'Y', "DN-1", false, true, true},
        {'N', 'N', "DN-1", false, true, false}, {'N', 'Y', "DN-1", true, true, false},
        {'X', 'Y', "DN-1", false, false, false},
    };
    for (const Case& c : cases) {
        doc.m_config.SetSettlementActive(c.settlement);
        RequireSignature(c.signatureRequired);
        AddScannedBarcode(c.barcode);
        // Removes the scan that an earlier case wrote; the button would otherwise stay disabled in
        // the cases after it.
        std::filesystem::remove(Host("KELXmlV2/Work/StopTransaction_17_1234.xml"));
        if (c.scanned) {
            CStopTransactionMgr transactions;
            transactions.SetRoot("");
            // Writes a transaction of kind "15", the kind used for barcode scans, for this stop
            // before the dialog is built.
            ASSERT_TRUE(transactions.AddTransaction("15", "1234", "17", "", "", "", "", "", "", 0, "", "", "", "", "",
                                                    "", "", "DN-1", "20261217101010", "Y", "", "", "", nullptr,
                                                    nullptr));
        }
        CSignDlg dialog(doc);
        DialogScript dialogs(&doc.m_language);
        bool shown = false;
        bool enabled = false;
        bool enabledWhenReady = true;
        bool deliveryNoteShown = false;
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            shown = Button(open, Base::kNoSignatureId)->isVisible();
            enabled = Button(open, Base::kNoSignatureId)->isEnabled();
            deliveryNoteShown = Find<QLabel>(open, Base::kDeliveryNoteId)->isVisible();
            // Signing has to disable the button, whatever it was before. It also means that the
            // script's Cancel asks its question, which is why that is expected below.
            Base::ScriptSign("AB")(open);
            enabledWhenReady = Button(open, Base::kNoSignatureId)->isEnabled();
        });
        dialogs.Expect("msgCancelSign", DialogAnswer::Yes);
        dialog.DoModal();
        // Labels a failure with the case's values run together: the fourth case reads "NYDN-1s".
        const std::string name = std::string(1, c.settlement) + c.signatureRequired + c.barcode + (c.scanned ? "s" : "");
        EXPECT_EQ(shown, c.shown) << name;
        // For a hidden button the enabled state has no meaning and is not compared.
        if (c.shown) {
            EXPECT_EQ(enabled, c.enabled) << name;
            EXPECT_FALSE(enabledWhenReady) << name << ": a signed dialog needs no barcode";
        }
        EXPECT_EQ(deliveryNoteShown, c.settlement == 'N') << name;
    }
}

TEST_F(SignatureDlgTest, NoSignatureSignsOffOnlyWithAnAcceptedBarcode)
{
    doc.m_config.SetNoSignatureButton('Y');
    RequireSignature('Y');
    AddScannedBarcode("DN-1");
    // The cancelled run comes first because it records nothing. An accepted barcode leaves a scan
    // for the stop, and with one recorded the button is disabled.
    for (DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::Ok}) {
        CSignDlg dialog(doc);
        DialogScript dialogs(&doc.m_language);
        bool stayedOpen = false;
        // This dialog opens inside the click on the button below. Both dialogs get the same
        // answer, but in the Ok run the accepted barcode has already closed the signature dialog,
        // as stayedOpen shows.
        dialogs.Expect(CSignBarcodeDlg::kSeamKey, answer, [&](QDialog& open) {
            if (answer == DialogAnswer::Ok) {
                Find<QLineEdit>(open, CSignBarcodeDlg::kBarcodeId)->setText("DN-1");
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(Find<QLineEdit>(open, CSignBarcodeDlg::kBarcodeId), &enter);
            }
        });
        dialogs.Expect(CSignDlg::kSeamKey, answer, [&](QDialog& open) {
            Button(open, Base::kNoSignatureId)->click();
            stayedOpen = open.isVisible();
        });
        const int result = dialog.DoModal();
        if (answer == DialogAnswer::Cancel) {
            EXPECT_TRUE(stayedOpen) << "a cancelled barcode dialog gives no sign-off";
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_FALSE(dialog.SignedByBarcode());
        } else {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(dialog.SignedByBarcode());
        }
        EXPECT_FALSE(HostExists(deliveryFile)) << "no bitmap in place of the barcode";
    }
}

TEST_F(SignatureDlgTest, FitsTheScreen)
{
    for (char settlement : {'N', 'Y'}) {
        doc.m_config.SetSettlementActive(settlement);
        // The optional button is switched on so that the layout is measured with it as well.
        doc.m_config.SetNoSignatureButton('Y');
        CSignDlg dialog(doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            EXPECT_LE(open.width(), 240);
            EXPECT_LE(open.height(), 320);
            // Only direct children are compared: geometry() is relative to the parent, so a deeper
            // widget's rectangle would not be in the dialog's coordinates. Hidden controls may lie
            // anywhere.
            for (QWidget* child : open.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisible()) {
                    EXPECT_TRUE(open.rect().contains(child->geometry())) << child->objectName().toStdString();
                }
            }
        });
        dialog.DoModal();
    }
}

}  // namespace

