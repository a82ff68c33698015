// The signature barcode dialog: checking the delivery note's barcode and
// the barcode-scan transaction that replaces the signature.
#include "SettlementFixture.h"

#include "app/dialogs/SignBarcodeDlg.h"
#include "app/dialogs/SignDlg.h"
#include "platform/Clock.h"
#include "route/DelPoint.h"
#include "transactions/StopTransactionMgr.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Dlg = CSignBarcodeDlg;

QLineEdit* Field(QDialog& dialog)
{
    return SettlementFixture::Find<QLineEdit>(dialog, Dlg::kBarcodeId);
}

QPushButton* Button(QDialog& dialog, int id)
{
    return SettlementFixture::Find<QPushButton>(dialog, id);
}

// Replaces the whole text in one step and sends Return straight to the field. sendEvent delivers
// the key at once, so the check it starts is over when this returns.
void Enter(QDialog& dialog, const std::string& barcode)
{
    Field(dialog)->setText(QString::fromStdString(barcode));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(Field(dialog), &enter);
}

// Types the text one character at a time over the given time.
void TypeSlowly(QDialog& dialog, const std::string& text, int totalMs)
{
    Field(dialog)->clear();
    for (std::size_t i = 1; i <= text.size(); ++i) {
        // The clock moves between characters, so n characters make n - 1 steps: "DN-10" over 300
        // ms is four steps of 75. Integer division can fall short: "DN-1" over 200 ms takes three
        // steps of 66, 198 in all. A single character skips the division, which would otherwise be
        // by zero.
        if (i > 1)
            Clock::Advance(totalMs / static_cast<int>(text.size() - 1));
        Field(dialog)->setText(QString::fromStdString(text.substr(0, i)));
    }
}

class SignBarcodeDlgTest : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        // The clock stands still unless a test advances it, so the recorded time can be compared
        // exactly: the expected string is this instant from year to second without separators.
        Clock::SetFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 11, 12)), 1000);
        doc.m_config.SetSettlementActive('N');
        // Two points with different barcodes: a test can accept the second one, so a check against
        // the first point alone would fail, and the stop has no single delivery note to show.
        for (const char* barcode : {"DN-1001", "DN-2002"}) {
            auto point = std::make_unique<CDelPoint>();
            point->SetScannedBarcode(barcode);
            doc.m_deliveryStop.AddDelPoint(std::move(point));
        }
    }

    // The barcode-scan transactions in the stop's file.
    std::vector<const CStopTransaction*> Scans()
    {
        // Reads the stop's transactions back through a manager of the test's own, so what counts
        // is what the dialog saved. The pointers returned belong to that manager, which the next
        // call loads again, so do not keep them across calls.
        transactions_.SetRoot("");
        transactions_.ResetLoadedKey();
        transactions_.Load("1234", 17);
        std::vector<const CStopTransaction*> scans;
        for (int i = 0; i < transactions_.GetCount(); ++i) {
            if (transactions_.GetAt(i)->GetKind() == "15")
                scans.push_back(transactions_.GetAt(i));
        }
        return scans;
    }

private:
    CStopTransactionMgr transactions_;
};

TEST_F(SignBarcodeDlgTest, AcceptedBarcodeIsRecordedOnOk)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    // The callback runs while the dialog is open, and the answer is given after it. Expectations
    // have to be in place before DoModal, which returns only once the dialog is closed.
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, [](QDialog& open) { Enter(open, "DN-2002"); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const auto scans = Scans();
    ASSERT_EQ(scans.size(), 1U);
    EXPECT_EQ(scans[0]->GetBarcode(), "DN-2002");
    EXPECT_EQ(scans[0]->GetTime(), "20261217101112");
    EXPECT_EQ(scans[0]->GetScan(), "Y");
    EXPECT_EQ(scans[0]->GetStopID(), "17");
}

TEST_F(SignBarcodeDlgTest, EnterChecksTheBarcode)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    struct State {
        bool ok;
        bool signature;
    };
    // One entry for each step in the callback, compared after the dialog has closed. OK and
    // Signature are noted together because accepting a barcode enables one and disables the other.
    std::vector<State> states;
    dialogs.Expect("msgInvalidBarcode", DialogAnswer::Ok);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        auto state = [&] {
            states.push_back({Button(open, Dlg::kOkId)->isEnabled(), Button(open, Dlg::kSignatureId)->isEnabled()});
        };
        state();
        Enter(open, "");  // nothing happens, no message
        state();
        // This is the beginning of "DN-1001", so the check has to compare whole barcodes; a prefix
        // match would accept it.
        Enter(open, "DN-100");  // no delivery point has it
        state();
        Enter(open, "DN-1001");
        state();
        Button(open, Dlg::kClearId)->click();
        state();
        EXPECT_TRUE(Field(open)->text().isEmpty());
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(states.size(), 5U);
    // Each row is OK, then Signature, in the order of the steps. Only the fourth, after "DN-1001",
    // swaps them, and Clear in the fifth brings back the opening state.
    const bool expected[5][2] = {{false, true}, {false, true}, {false, true}, {true, false}, {false, true}};
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].ok, expected[i][0]) << i;
        EXPECT_EQ(states[i].signature, expected[i][1]) << i;
    }
    // The two are the barcode dialog itself and the message, which comes second because it opens
    // on top. A message for the empty field would make it three.
    EXPECT_EQ(dialogs.ShownDialogs().size(), 2U) << "one message, for the unknown barcode";
    EXPECT_EQ(dialogs.ShownDialogs().at(1).caption, "Error");
}

// Enter checks the typed barcode and Escape cancels whichever control has
// the focus: a focused button takes neither key for itself.
TEST_F(SignBarcodeDlgTest, EnterChecksAndEscapeCancelsOnEveryControl)
{
    const struct {
        const char* what;
        int focus;
        Qt::Key key;
        bool accepted;  // OK enabled afterwards
        bool closed;
    } cases[] = {
        {"Enter in the field", Dlg::kBarcodeId, Qt::Key_Return, true, false},
        {"Enter on Clear", Dlg::kClearId, Qt::Key_Enter, true, false},
        {"Enter on Cancel", Dlg::kCancelId, Qt::Key_Return, true, false},
        {"Escape on Signature", Dlg::kSignatureId, Qt::Key_Escape, false, true},
        {"Escape in the field", Dlg::kBarcodeId, Qt::Key_Escape, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        bool accepted = false;
        bool closed = false;
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            // The text is set without Enter, so OK can become enabled only if the key under test
            // reaches the check.
            Field(open)->setText(QStringLiteral("DN-1001"));
            QWidget* focus = SettlementFixture::Find<QWidget>(open, c.focus);
            focus->setFocus();
            QTest::keyClick(focus, c.key);
            // Both values are taken before the script gives its own Cancel; afterwards a dialog
            // closed by Escape could not be told from one closed by the script.
            accepted = Button(open, Dlg::kOkId)->isEnabled();
            closed = !open.isVisible();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(closed, c.closed);
        // This holds for the accepted barcodes too: Enter only checks, and nothing is written
        // until OK.
        EXPECT_TRUE(Scans().empty());
    }
}

TEST_F(SignBarcodeDlgTest, OkRecordsTheBarcodeAcceptedByTheLastEnter)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    // The accepted barcode is kept apart from the field's text. "DN-9" is typed afterwards without
    // Enter, so OK still records "DN-1001".
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, [](QDialog& open) {
        Enter(open, "DN-1001");
        Field(open)->setText("DN-9");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Scans().size(), 1U);
    EXPECT_EQ(Scans()[0]->GetBarcode(), "DN-1001");
}

TEST_F(SignBarcodeDlgTest, CancelRecordsNothing)
{
    // Leaves the dialog once by the script's Cancel and once by the Escape key. A barcode is
    // accepted first in both runs, so there is something that could be recorded by mistake.
    for (bool escape : {false, true}) {
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            Enter(open, "DN-1001");
            if (escape) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(Field(open), &key);
            }
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(Scans().empty());
        // Not even an empty file may be left. The name carries the same stop and key that Scans
        // loads, 17 and 1234.
        EXPECT_FALSE(HostExists("KELXmlV2/Work/StopTransaction_17_1234.xml"));
    }
}

TEST_F(SignBarcodeDlgTest, ScanFlagFollowsTheTypingTime)
{
    struct Case {
        const char* text;
        int totalMs;
        const char* flag;
    };
    // The time allowed grows with the length: 200 ms is too slow for three characters but quick
    // enough for four. It does not grow evenly, though: six characters pass in 400 ms, while ten
    // in about 500 ms fail and eleven pass.
    const Case cases[] = {
        {"DN1", 100, "Y"},         {"DN1", 200, "N"},         {"DN-1", 200, "Y"},
        {"DN-10", 300, "N"},       {"DN-100", 400, "Y"},      {"DN-1000000", 500, "N"},
        {"DN-10000000", 500, "Y"}, {"DN-10000000", 600, "N"},
    };
    // One dialog serves all the cases, so clearing the field in TypeSlowly has to start the timing
    // afresh; otherwise a case would inherit the time of those before it.
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        for (const Case& c : cases) {
            TypeSlowly(open, c.text, c.totalMs);
            EXPECT_EQ(dialog.GetScanFlag(), c.flag) << c.text << " in " << c.totalMs << " ms";
        }
    });
    dialog.DoModal();
}

// A paste changes the field in a single step, just as a quick reader does, so timing alone would
// give "Y". The dialog has to notice the paste itself.
TEST_F(SignBarcodeDlgTest, APastedBarcodeCountsAsTyped)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        QGuiApplication::clipboard()->setText(QStringLiteral("DN-1001"));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(Field(open), &paste);
        // Shows that the paste arrived; without it the flag below could be "N" for an empty field.
        EXPECT_EQ(Field(open)->text(), "DN-1001");
        EXPECT_EQ(dialog.GetScanFlag(), "N");
        // Cleared and scanned again, it is the reader's.
        Field(open)->clear();
        Field(open)->setText(QStringLiteral("DN-1001"));
        EXPECT_EQ(dialog.GetScanFlag(), "Y");
    });
    dialog.DoModal();
}

TEST_F(SignBarcodeDlgTest, ATransactionThatCannotBeWrittenKeepsTheDialogOpen)
{
    int attempts = 0;
    // Stands in for the writing: the first call returns false, as a failed save, and the second
    // true. The lambda refers to the local counter, so the previous writer has to be put back
    // before the test ends.
    const auto previous = Dlg::SetScanWriter([&](CTMateDoc&, const Dlg::BarcodeScan&) { return ++attempts > 1; });
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    bool stayedOpen = false;
    dialogs.Expect("msgScanNotSaved", DialogAnswer::Ok);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& open) {
        Enter(open, "DN-1001");
        // The first OK, which fails. The script's answer after the callback is the second one,
        // which saves and closes the dialog.
        Button(open, Dlg::kOkId)->click();
        stayedOpen = open.isVisible();
    });
    // An EXPECT and not an ASSERT, because an ASSERT that fails would return before the writer is
    // put back.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    Dlg::SetScanWriter(previous);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(attempts, 2);
}

TEST_F(SignBarcodeDlgTest, SignatureOpensTheSignatureDialogAndStays)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    bool stayedOpen = false;
    // The signature dialog opens inside the click below and is cancelled there; control then comes
    // back to the barcode dialog, which must still be showing.
    dialogs.Expect(CSignDlg::kSeamKey, DialogAnswer::Cancel);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        Button(open, Dlg::kSignatureId)->click();
        stayedOpen = open.isVisible();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(SignBarcodeDlgTest, ShowsTheStopAndItsDeliveryNote)
{
    for (char settlement : {'N', 'Y'}) {
        doc.m_config.SetSettlementActive(settlement);
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            EXPECT_EQ(Find<QLabel>(open, Dlg::kTitleId)->text().toStdString(), " 4711 Bakery & Sons");
            EXPECT_EQ(Find<QLabel>(open, Dlg::kCustomerId)->text().toStdString(), "Bakery & Sons");
            auto* note = Find<QLabel>(open, Dlg::kDeliveryNoteId);
            // Only the label's visibility depends on the settlement setting; its text is filled in
            // for both values.
            EXPECT_EQ(note->isVisible(), settlement == 'N');
            // rfind from position 0 looks for the text at the start only, so whatever follows
            // "Multiple " is left open.
            EXPECT_EQ(note->text().toStdString().rfind("Delivery note Multiple ", 0), 0U) << "no single note";
            EXPECT_LE(open.width(), 240);
            EXPECT_LE(open.height(), 320);
        });
        dialog.DoModal();
    }
}

}  // namespace

#include "RouteDayFixture.h"
#include "app/frame/MainFrame.h"

namespace {

// In the program the frame records the scan in the document's list of the
// stop's transactions.
class SignBarcodeFrameTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        RouteDayFixture::SetUp();
        auto point = std::make_unique<CDelPoint>();
        point->SetScannedBarcode("DN-1001");
        doc->m_deliveryStop.AddDelPoint(std::move(point));
    }
};

TEST_F(SignBarcodeFrameTest, TheFrameRecordsTheScanAndAFailedSaveKeepsTheDialogOpen)
{
    // The recording goes through the main frame, so the global one has to be this fixture's frame.
    ASSERT_EQ(GetMainFrame(), frame.get());
    CSignBarcodeDlg dialog(frame.get(), *doc);
    DialogScript dialogs(&doc->m_language);
    bool stayedOpen = false;
    dialogs.Expect("msgScanNotSaved", DialogAnswer::Ok);
    dialogs.Expect(CSignBarcodeDlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& open) {
        // The reader is aimed at the note a moment after the dialog opened.
        Clock::Advance(1000);
        Enter(open, "DN-1001");
        // Set just before the click, so that the failure meets the saving of the scan and not an
        // earlier operation. Reset lifts it again before the script's own OK, which then succeeds.
        FaultInjection::FailOperation(1);
        Button(open, CSignBarcodeDlg::kOkId)->click();
        stayedOpen = open.isVisible();
        FaultInjection::Reset();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    // The scan has to be in both places after the retry: in the document's list and in the stop's
    // file.
    EXPECT_TRUE(doc->m_stopTrans.HasBarcodeScan());
    EXPECT_NE(Data("Work/StopTransaction_17_1234.xml").find("DN-1001"), std::string::npos);
}

}  // namespace
