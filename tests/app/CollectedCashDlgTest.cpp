// The collected cash entry of an invoice settlement.
#include "SettlementFixture.h"
#include "app/WindowInput.h"

#include "app/dialogs/CollectedCashDlg.h"
#include "app/document/PaymentText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Dlg = CCollectedCashDlg;

// setText replaces the whole content in one step, so the entry rules see the finished text at
// once. A test that needs single keys uses TapField and TypeIntoWindow instead. The id must belong
// to a QLineEdit, as the result of Find is used unchecked.
void Type(QDialog& dialog, int id, const std::string& text)
{
    SettlementFixture::Find<QLineEdit>(dialog, id)->setText(QString::fromStdString(text));
}

// An id may belong to an edit or to a label. The edit is tried first, and a null result from Find
// sends the search on to the label, so callers needn't know which kind of control shows a value.
std::string Text(QDialog& dialog, int id)
{
    if (auto* edit = SettlementFixture::Find<QLineEdit>(dialog, id))
        return edit->text().toStdString();
    return SettlementFixture::Find<QLabel>(dialog, id)->text().toStdString();
}

// QAbstractButton is the common base of radio and push buttons, so this one helper both chooses
// Cash or Check and presses OK. click() runs the connected handlers before it returns, and does
// nothing on a disabled button.
void Click(QDialog& dialog, int id)
{
    SettlementFixture::Find<QAbstractButton>(dialog, id)->click();
}

// Delivers only the press, straight to the widget, whether or not it has the focus. sendEvent
// handles it before returning and doesn't take ownership, so the event can live on the stack.
void SendKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

class CollectedCashDlgTest : public SettlementFixture {};

// The amount to pay reads 12.50 for both COD flags, but the amount to collect opens at 12.50 for
// 'Y' and at 0.00 for 'N'. Accepting the dialog untouched returns that opening amount, with Cash
// chosen and therefore no check number.
TEST_F(CollectedCashDlgTest, OpensWithTheInvoiceAndItsAmountToCollect)
{
    struct Case {
        char cod;
        const char* amount;
        double collected;
        const char* ending;
    };
    for (const Case& c : {Case{'Y', "12.50", 12.5, " COD"}, Case{'N', "0.00", 0.0, " Charge"}}) {
        doc.m_invoice.SetCOD(c.cod);
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        // The script runs while DoModal has the dialog open, so it must be registered before
        // DoModal is called.
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& shown) {
            EXPECT_EQ(Text(shown, Dlg::kTitleId), " 4711 Bakery & Sons");
            EXPECT_EQ(Text(shown, Dlg::kPayAmountId), "12.50");
            EXPECT_EQ(Text(shown, Dlg::kAmountId), c.amount) << c.cod;
            // The whole amount is selected when the dialog opens, so that the first key typed
            // replaces it.
            EXPECT_EQ(Find<QLineEdit>(shown, Dlg::kAmountId)->selectedText().toStdString(), c.amount);
            EXPECT_TRUE(Find<QRadioButton>(shown, Dlg::kCashId)->isChecked());
            EXPECT_FALSE(Find<QLineEdit>(shown, Dlg::kCheckNumberId)->isEnabled());
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const std::string line = dialogs.ShownDialogs().front().text;
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix, spaces included.
        EXPECT_EQ(line.rfind("Invoice# 501    ", 0), 0U) << line;
        EXPECT_TRUE(line.ends_with(c.ending)) << line;
        EXPECT_EQ(dialog.GetCollectedAmount(), c.collected);
        EXPECT_EQ(dialog.GetCheckNumber(), "");
    }
}

// The amount the dialog opens with is typed over after a tap, key by key,
// with the decimal comma or the point: the amount collected is what was
// typed ("12.50", a tap and "7,5" is 7.50).
TEST_F(CollectedCashDlgTest, AnAmountTypedWithACommaOrAPointAfterATapKeys)
{
    const struct {
        const char* typed;
        const char* shown;
        double amount;
    } cases[] = {
        {"12,50", "12.50", 12.5},
        {"12.50", "12.50", 12.5},
        {"7,5", "7.5", 7.5},
        {"8", "8", 8.0},
    };
    doc.m_invoice.SetCOD('Y');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, [&c](QDialog& open) {
            auto* amount = Find<QLineEdit>(open, Dlg::kAmountId);
            // A failed ASSERT here leaves only the lambda, and the test itself goes on after
            // DoModal.
            ASSERT_EQ(amount->text().toStdString(), "12.50");
            TapField(*amount);
            TypeIntoWindow(*amount, c.typed);
            EXPECT_EQ(amount->text().toStdString(), c.shown);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The message after << is evaluated only if the expectation fails, so front() isn't called
        // on an empty list.
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_DOUBLE_EQ(dialog.GetCollectedAmount(), c.amount);
    }
}

// Each text is typed as a whole, as a scanner or a paste would.
TEST_F(CollectedCashDlgTest, AmountEntryRules)
{
    // An empty shown text beside a message means that the entry was refused and the field cleared.
    struct Case {
        const char* typed;
        const char* shown;
        double amount;
        const char* message;  // "" none
    };
    // Surplus decimals are cut, not rounded: 12.345 becomes 12.34 and 0.005 becomes 0.00. The
    // limit is checked before the cut, so 99999.991 is refused although its first two decimals
    // would give the permitted 99999.99. A sign or a second point makes the entry invalid, and a
    // lone point gets a leading zero.
    const std::vector<Case> cases = {
        {".", "0.", 0.0, ""},
        {"05", "05", 5.0, ""},
        {"007.5", "007.5", 7.5, ""},
        {"00", "00", 0.0, ""},
        {"99999.99", "99999.99", 99999.99, ""},
        {"0", "0", 0.0, ""},
        {"100000", "", 0.0, "msgMaxAmountCash"},
        {"99999.991", "", 0.0, "msgMaxAmountCash"},
        {"1.2.3", "", 0.0, "msgInvalidCashAmount"},
        {"-5", "", 0.0, "msgInvalidCashAmount"},
        {"+5", "", 0.0, "msgInvalidCashAmount"},
        {"1,50", "1.50", 1.5, ""},
        {"12.345", "12.34", 12.34, ""},
        {"0.005", "0.00", 0.0, ""},
        {"19.99", "19.99", 19.99, ""},
        {"", "", 0.0, ""},
    };
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    // The message boxes open from within the dialog's script, so they must be registered before
    // DoModal, in the order of the cases that raise them.
    for (const Case& c : cases) {
        if (*c.message)
            dialogs.Expect(c.message, DialogAnswer::Ok);
    }
    std::vector<std::string> shown;
    std::vector<double> amounts;
    std::vector<int> caret;
    // All cases go through one open dialog, each text replacing what the case before it left. The
    // results are collected here and compared after the dialog has closed.
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        for (const Case& c : cases) {
            Type(open, Dlg::kAmountId, c.typed);
            shown.push_back(Text(open, Dlg::kAmountId));
            // Read while the dialog is still open: the collected amount follows each change of the
            // text and doesn't wait for OK.
            amounts.push_back(dialog.GetCollectedAmount());
            caret.push_back(Find<QLineEdit>(open, Dlg::kAmountId)->cursorPosition());
        }
    });
    dialog.DoModal();
    // Entry 0 of the shown dialogs is the cash dialog itself, so the boxes begin at 1. The index
    // advances only for cases with a message: "100000" takes box 1 and "99999.991" box 2.
    std::size_t message = 1;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(shown[i], c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(amounts[i], c.amount) << c.typed;
        // EXPECT_DOUBLE_EQ tolerates a tiny difference. This exact comparison shows that the
        // amount was already rounded to cents.
        EXPECT_EQ(amounts[i], RoundToCents(amounts[i])) << c.typed << ": kept in cents";
        EXPECT_EQ(caret[i], static_cast<int>(shown[i].size())) << c.typed << ": caret at the end";
        if (*c.message) {
            ASSERT_LT(message, dialogs.ShownDialogs().size());
            const auto& box = dialogs.ShownDialogs()[message++];
            EXPECT_EQ(box.key, c.message) << c.typed;
            EXPECT_EQ(box.caption, "Invalid data");
        }
    }
}

// Both rounds share one invoice. The first replaces "OLD" with "CHK-0042"; the second pays in
// cash, gives no number and must clear the "CHK-0042" left by the first.
TEST_F(CollectedCashDlgTest, CheckNeedsANumberAndCashClearsIt)
{
    doc.m_invoice.SetCHK("OLD");
    struct Case {
        std::optional<std::string> checkNumber;
        std::string expected;
    };
    for (const Case& c : {Case{"CHK-0042", "CHK-0042"}, Case{std::nullopt, ""}}) {
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, Dlg::ScriptEntry({.amount = "10", .checkNumber = c.checkNumber}));
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetCheckNumber(), c.expected);
        EXPECT_EQ(doc.m_invoice.GetCHK(), c.expected) << "the settled invoice carries the payment's check number";
        EXPECT_EQ(dialog.GetCollectedAmount(), 10.0);
    }
}

// OK with Check chosen and no number raises msgFillNr and leaves the dialog open. Once the script
// has filled in "7", the scripted Ok answer can close it.
TEST_F(CollectedCashDlgTest, CheckWithoutNumberKeepsTheDialogOpen)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    bool stayedOpen = false;
    dialogs.Expect("msgFillNr", DialogAnswer::Ok);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, [&](QDialog& open) {
        Click(open, Dlg::kCheckId);
        Click(open, IDOK);
        // click() returns only after the message box has been answered, so the visibility at this
        // point tells whether OK was refused.
        stayedOpen = open.isVisible();
        Type(open, Dlg::kCheckNumberId, "7");
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs.ShownDialogs().at(1).caption, "Payment");
    EXPECT_EQ(dialog.GetCheckNumber(), "7");
}

// Choosing Check first offers the invoice's "555". After "123" is typed, Cash blanks the field and
// Check brings back "123", not the stored number. Of twenty digits set at once, the first sixteen
// remain.
TEST_F(CollectedCashDlgTest, CheckNumberComesBackAfterCashAndIsLimitedTo16)
{
    doc.m_invoice.SetCHK("555");
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    std::vector<std::string> seen;
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        Click(open, Dlg::kCheckId);
        seen.push_back(Text(open, Dlg::kCheckNumberId));  // the invoice's stored number
        Type(open, Dlg::kCheckNumberId, "123");
        Click(open, Dlg::kCashId);
        seen.push_back(Text(open, Dlg::kCheckNumberId));
        Click(open, Dlg::kCheckId);
        seen.push_back(Text(open, Dlg::kCheckNumberId));
        Type(open, Dlg::kCheckNumberId, "12345678901234567890");
        seen.push_back(Text(open, Dlg::kCheckNumberId));
    });
    dialog.DoModal();
    EXPECT_EQ(seen, (std::vector<std::string>{"555", "", "123", "1234567890123456"}));
}

TEST_F(CollectedCashDlgTest, CancelAndEscapeChangeNothing)
{
    doc.m_invoice.SetCHK("OLD");
    for (bool escape : {false, true}) {
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            // The payment is filled in first, so that cancelling has an amount and a check number
            // to discard.
            Dlg::ScriptEntry({.amount = "3.10", .checkNumber = "999"})(open);
            if (escape)
                SendKey(Find<QLineEdit>(open, Dlg::kCheckNumberId), Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << escape;
        EXPECT_EQ(doc.m_invoice.GetCHK(), "OLD") << escape;
        EXPECT_EQ(doc.m_invoice.GetCOL(), 0.0);
    }
}

// The scripted answer is Cancel, so a result of IDOK can come only from the Return key having
// closed the dialog first.
TEST_F(CollectedCashDlgTest, EnterRunsOk)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
        Type(open, Dlg::kAmountId, "4.2");
        SendKey(Find<QLineEdit>(open, Dlg::kAmountId), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.GetCollectedAmount(), 4.2);
}

// Enter runs OK and Escape Cancel whichever control has the focus: a
// focused button takes neither key for itself.
TEST_F(CollectedCashDlgTest, EnterIsOkAndEscapeCancelOnEveryControl)
{
    // The focus field holds the id of the control that gets the key. Key_Return is the main Enter
    // key and Key_Enter the one on the keypad, and both must run OK.
    const struct {
        const char* what;
        int focus;
        Qt::Key key;
        int result;
    } cases[] = {
        {"Enter in the amount", Dlg::kAmountId, Qt::Key_Return, IDOK},
        {"Enter on Cash", Dlg::kCashId, Qt::Key_Enter, IDOK},
        {"Enter on Check", Dlg::kCheckId, Qt::Key_Return, IDOK},
        {"Enter on Cancel", IDCANCEL, Qt::Key_Return, IDOK},
        {"Enter on OK", IDOK, Qt::Key_Return, IDOK},
        {"Escape in the amount", Dlg::kAmountId, Qt::Key_Escape, IDCANCEL},
        {"Escape on OK", IDOK, Qt::Key_Escape, IDCANCEL},
        {"Escape on Cash", Dlg::kCashId, Qt::Key_Escape, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel, [&](QDialog& open) {
            Type(open, Dlg::kAmountId, "4.2");
            // Looked up as a plain QWidget, because the id may be that of an edit, a radio button
            // or a push button.
            QWidget* focus = Find<QWidget>(open, c.focus);
            ASSERT_NE(focus, nullptr);
            focus->setFocus();
            // In a QDialog a focused push button normally takes Enter as its own click. With the
            // focus on Cancel the result must still be IDOK.
            QTest::keyClick(focus, c.key);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        if (c.result == IDOK) {
            EXPECT_DOUBLE_EQ(dialog.GetCollectedAmount(), 4.2);
        }
    }
}

// The label is shown for 'N' and hidden for 'Y'. Its visibility has to be read inside the script,
// since a child of a closed dialog is no longer visible.
TEST_F(CollectedCashDlgTest, NoSignatureLabelFollowsTheStop)
{
    for (char flag : {'N', 'Y'}) {
        RequireSignature(flag);
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        bool labelShown = false;
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Cancel,
                       [&](QDialog& open) { labelShown = Find<QLabel>(open, Dlg::kNoSignatureId)->isVisible(); });
        dialog.DoModal();
        EXPECT_EQ(labelShown, flag != 'Y') << flag;
        EXPECT_EQ(dialog.IsSignatureRequired(), flag == 'Y');
    }
}

// A required signature runs the invoice signature dialog; without it the
// payment is not given to the invoice.
TEST_F(CollectedCashDlgTest, RequiredSignatureGivesTheInitials)
{
    doc.m_config.SetSettlementActive('Y');
    doc.m_invoice.SetCHK("OLD");
    RequireSignature('Y');
    struct Case {
        const char* initials;  // "" the signature dialog is cancelled
        const char* chk;
        bool bitmap;
    };
    // The cancelled signature must come first: the signed round puts "4711" on the invoice and
    // leaves a bitmap behind, which would spoil the checks for "OLD" and for no file. In that
    // round the initials "jd" come back as "JD".
    for (const Case& c : {Case{"", "OLD", false}, Case{"jd", "4711", true}}) {
        Dlg dialog(nullptr, doc);
        DialogScript dialogs(&doc.m_language);
        dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok,
                       Dlg::ScriptEntry({.amount = "12.5", .checkNumber = "4711", .initials = c.initials}));
        ASSERT_EQ(dialog.DoModal(), IDOK) << "the caller tells by the initials";
        EXPECT_EQ(dialog.GetInitials(), c.bitmap ? "JD" : "");
        EXPECT_EQ(doc.m_invoice.GetCHK(), c.chk) << c.initials;
        EXPECT_EQ(HostExists("KELXmlV2/Work/Inv_501_1234.bmp"), c.bitmap) << c.initials;
        EXPECT_TRUE(dialogs.Unused().empty());
    }
}

// Each character before the last four becomes one asterisk, so the length is kept and a number of
// up to four characters stays readable. "Ä12345" gives two asterisks, which shows that characters
// are counted and not UTF-8 bytes.
TEST(PaymentTextTest, CheckNumberIsMaskedButItsLastFourCharacters)
{
    struct Case {
        const char* number;
        const char* masked;
    };
    for (const Case& c : {Case{"", ""}, Case{"12", "12"}, Case{"1234", "1234"}, Case{"12345", "*2345"},
                          Case{"CHK-000123456789", "************6789"}, Case{"Ä12345", "**2345"}}) {
        EXPECT_EQ(MaskCheckNumber(c.number), c.masked) << c.number;
    }
}

// The masked number is still available after the dialog has closed. Of the twelve digits entered,
// eight become asterisks and 4321 remains.
TEST_F(CollectedCashDlgTest, MaskedCheckNumberOfThePayment)
{
    Dlg dialog(nullptr, doc);
    DialogScript dialogs(&doc.m_language);
    dialogs.Expect(Dlg::kSeamKey, DialogAnswer::Ok, Dlg::ScriptEntry({.checkNumber = "000987654321"}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetMaskedCheckNumber(), "********4321");
}

}  // namespace
