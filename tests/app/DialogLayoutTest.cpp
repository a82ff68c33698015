// Every dialog of the program as a driver meets it on the program's window:
// inside the window, opaque with a frame, its whole text above its buttons,
// at the scale the tests run at (CTest runs them at 1 and at 2).
#include "SettlementFixture.h"

#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/CollectedCashDlg.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/DlgYesNoCancel.h"
#include "app/dialogs/InvoiceSignDlg.h"
#include "app/dialogs/MessageDlg.h"
#include "app/dialogs/MessagePopupDlg.h"
#include "app/dialogs/PasswordDlg.h"
#include "app/dialogs/SelectTruckDlg.h"
#include "app/dialogs/SignBarcodeDlg.h"
#include "app/dialogs/SignDlg.h"
#include "app/dialogs/TextEntryDlg.h"
#include "app/dialogs/TimedMessageDlg.h"
#include "app/frame/MainFrame.h"
#include "data/Truck.h"
#include "foundation/MessageBoxHook.h"
#include "route/Stop.h"
#include "screens/account/OrderEnterDlg.h"
#include "screens/account/SpeedWordsContactDlg.h"
#include "screens/route/SafetyRemarksDlg.h"
#include "support/DialogLayoutCheck.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kShort = "Leave the stop?";
// Long enough to need wrapping, unlike the single line of kShort.
const std::string kLong =
    "The location code you scanned does not belong to this delivery point. Choose Accept to deliver here "
    "anyway and record the wrong location, or Try again to scan the code of the right delivery point. "
    "The laundry reads every accepted wrong location in the evening.";
const std::string kLongTitle = "Wrong location of the delivery point scanned";

// Forty separate lines, more than the window has room for at once, so a dialog has to cope with
// text that wrapping alone cannot fit.
std::string VeryLong()
{
    std::string text;
    for (int i = 1; i <= 40; ++i)
        text += "Line " + std::to_string(i) + " of the driving directions to the back entrance.\n";
    return text;
}

// Each case goes through Run, which answers one dialog by script while the layout check, hooked
// into the seam, inspects it on the program's window. The check only collects its findings; Run
// turns them into failures that carry the case name.
class DialogLayoutTest : public SettlementFixture {
protected:
    void SetUp() override
    {
        SettlementFixture::SetUp();
        // The frame is built on the document, so the base fixture has to be set up first, and
        // TearDown goes the other way round.
        frame = std::make_unique<CMainFrame>(doc);
        frame->move(300, 200);  // away from the desktop's corner
        frame->show();
        // The seam hands back the check that was set before, which TearDown needs to restore it.
        // The callback uses this fixture and its frame, so it must not stay installed longer than
        // they live.
        previous = DialogSeam::SetLayoutCheck([this](QDialog& dialog, const DialogInfo& info) {
            ++checked;
            const std::string name = dialog_layout_check::TypeName(dialog) + " \"" + info.text.substr(0, 40) + "\"";
            for (const std::string& finding : CheckDialogLayout(dialog, frame.get(), name))
                findings.push_back(finding);
        });
    }
    void TearDown() override
    {
        // The check goes before the frame, because it reads the frame for each dialog it is given.
        DialogSeam::SetLayoutCheck(std::move(previous));
        frame.reset();
        SettlementFixture::TearDown();
    }

    // Runs one dialog through the seam, answered with `answer` by `match`;
    // what the check found.
    void Run(const std::string& caseName, const std::string& match, DialogAnswer answer,
             const std::function<void()>& run)
    {
        // Findings and count belong to one case; without the reset a fault would be reported again
        // under the names of the cases after it.
        findings.clear();
        checked = 0;
        {
            // The script has to exist while the dialog runs. It ends with this block, so an
            // expectation that no dialog met is reported before the count below is looked at.
            DialogScript script(&doc.m_language);
            script.Expect(match, answer);
            run();
        }
        // Zero means that the dialog never reached the check, so that an empty list of findings
        // would prove nothing; two means that a further dialog opened.
        EXPECT_EQ(checked, 1) << caseName;
        for (const std::string& finding : findings)
            ADD_FAILURE() << caseName << ": " << finding;
    }

    std::unique_ptr<CMainFrame> frame;
    DialogSeam::LayoutCheck previous;
    std::vector<std::string> findings;
    int checked = 0;
};

// Each kind of message dialog is run with a short, a long and a very long text. The first 20 bytes
// of the message are enough to match it, because an expectation may name a part of the text: the
// long message is found by "The location code yo", and the short one, with 15 characters, by the
// whole of it.
TEST_F(DialogLayoutTest, MessageDialogsShowTheirWholeTextInsideTheWindow)
{
    struct Text {
        const char* name;
        std::string message;
        std::string title;
    };
    const Text texts[] = {{"short", kShort, "Departure"}, {"long", kLong, kLongTitle}, {"very long", VeryLong(), "Directions"}};
    for (const Text& t : texts) {
        const std::string m = t.message;
        const std::string title = t.title;
        // The type changes the dialog while texts and captions stay the same, so a finding in a
        // single type points to the layout of that type.
        for (int type = 0; type <= 5; ++type) {
            Run("CMessageDlg type " + std::to_string(type) + ", " + t.name, m.substr(0, 20), DialogAnswer::Ok, [&] {
                CMessageDlg dialog(frame.get(), type);
                dialog.SetTexts(m, title, "Yes", "No");
                dialog.DoModal();
            });
        }
        Run(std::string("CMessageDlg with OK only, ") + t.name, m.substr(0, 20), DialogAnswer::Ok, [&] {
            CMessageDlg dialog(frame.get(), 0);
            dialog.SetTextsAndButtons(m, title, "OK", "", true, false);
            dialog.DoModal();
        });
        Run(std::string("CDlgYesNoCancel, ") + t.name, m.substr(0, 20), DialogAnswer::Yes, [&] {
            CDlgYesNoCancel dialog(frame.get());
            dialog.SetTexts(m, title, "Yes", "No", "Cancel");
            dialog.DoModal();
        });
        // TimeOut is an answer only for a dialog that brings its own timer; the seam reports it as
        // a failure for the others.
        Run(std::string("CTimedMessageDlg, ") + t.name, m.substr(0, 20), DialogAnswer::TimeOut, [&] {
            CTimedMessageDlg dialog(frame.get());
            // The title comes first here and in the text entry and pop-up dialogs, but second in
            // CMessageDlg and CDlgYesNoCancel. Both are strings, so swapped arguments would
            // compile.
            dialog.SetTexts(title, m);
            dialog.DoModal();
        });
        Run(std::string("CTextEntryDlg, ") + t.name, m.substr(0, 20), DialogAnswer::Ok, [&] {
            CTextEntryDlg dialog(frame.get(), doc.m_language);
            dialog.SetTexts(title, m);
            dialog.DoModal();
        });
        // The note takes room of its own in the pop-up, so the layout is checked with it and
        // without it.
        for (const std::string& note : {std::string(), std::string("Navigation supervision ended")}) {
            Run(std::string("CMessagePopupDlg, ") + t.name + (note.empty() ? "" : ", with note"), m.substr(0, 20),
                DialogAnswer::Ok, [&] {
                    CMessagePopupDlg dialog(frame.get(), doc.m_language);
                    dialog.SetTexts(title, m, note);
                    dialog.DoModal();
                });
        }
        Run(std::string("message box, ") + t.name, m.substr(0, 20), DialogAnswer::Ok,
            [&] { DialogSeam::MessageBox(frame.get(), m, "Invalid Data", MessageIcon::Exclamation); });
        // This box is opened through the hook and not by a direct call of the seam. The count of
        // one in Run holds only if the hook leads to the seam.
        Run(std::string("message box of the core, ") + t.name, m.substr(0, 20), DialogAnswer::Ok,
            [&] { MessageBoxHook::ShowOk(m, "File Error", MessageBoxIcon::Error); });
    }
}

TEST_F(DialogLayoutTest, FormDialogsLieInsideTheWindowWithTheirTextsWhole)
{
    // The second name has 44 characters and a very long last word, which tests both the width of
    // the fields and where a line may break.
    for (const std::string& name : {std::string("Bakery & Sons"), std::string("Berufskleidung Albers und Söhne Großbäckerei")}) {
        doc.GetCurrentStop()->SetCustomerName(name);
        Run("CCollectedCashDlg, " + name, CCollectedCashDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            CCollectedCashDlg dialog(frame.get(), doc);
            dialog.DoModal();
        });
        Run("CSignDlg, " + name, CSignDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            CSignDlg dialog(doc);
            dialog.DoModal();
        });
        Run("CInvoiceSignDlg, " + name, CInvoiceSignDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            // The signature dialog is built on a cash dialog. That one is constructed but not run,
            // so the count stays at one.
            CCollectedCashDlg cash(frame.get(), doc);
            CInvoiceSignDlg dialog(cash, doc);
            dialog.DoModal();
        });
        Run("COrderEnterDlg, " + name, COrderEnterDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            COrderEnterDlg dialog(frame.get(), doc);
            dialog.DoModal();
        });
    }
    // Its two-line title holds a customer name of about 30 characters.
    Run("CSignBarcodeDlg", CSignBarcodeDlg::kSeamKey, DialogAnswer::Cancel, [&] {
        doc.GetCurrentStop()->SetCustomerName("Bäckerei Albers Backstube");
        CSignBarcodeDlg dialog(frame.get(), doc);
        dialog.DoModal();
    });
    CTruckMgr trucks;
    trucks.AddTruck(std::make_unique<CTruck>("HH-TX 4711"));
    std::string truckId;
    Run("CSelectTruckDlg", "lblSelTruck", DialogAnswer::Cancel, [&] {
        // The dialog reads and writes the truck id through these two functions. They refer to the
        // local truckId, which therefore has to outlive the dialog.
        CSelectTruckDlg dialog(frame.get(), trucks, CSelectTruckDlg::TruckIdLink{[&] { return truckId; },
                                                                                 [&](const std::string& id) { truckId = id; }},
                               doc.m_language);
        dialog.DoModal();
    });
    Run("CPasswordDlg", "msgPass", DialogAnswer::Cancel, [&] {
        CPasswordDlg dialog(frame.get(), doc);
        dialog.DoModal();
    });
    // The dialog is given the address of this string, so it is declared outside the lambda and
    // lives until the dialog is gone.
    const std::string word = "Please call the office";
    Run("CSpeedWordsContactDlg", "lblSpeedWords", DialogAnswer::Cancel, [&] {
        CSpeedWordsContactDlg dialog(frame.get(), "Common Phrases", "OK", "Cancel", {&word});
        dialog.DoModal();
    });
    Run("CSafetyRemarksDlg", "lblSafetyCheckRemarks", DialogAnswer::Cancel, [&] {
        CSafetyRemarksDlg dialog(frame.get(), doc);
        dialog.DoModal();
    });
    Run("CAboutDlg", "CAboutDlg", DialogAnswer::Ok, [&] {
        CAboutDlg dialog(frame.get());
        dialog.SetTexts("Trek Mate", "Version 2.1");
        dialog.DoModal();
    });
}

// The invoice and delivery-note dates of the settlement dialogs, in the
// short date of each locale, stand whole in their lines.
TEST_F(DialogLayoutTest, DatesFitTheirFieldsInEveryLocale)
{
    struct Case {
        QLocale locale;
        const char* date;
    };
    const Case cases[] = {
        {QLocale::c(), "12/28/26"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/28/26"},
        {QLocale(QLocale::German, QLocale::Germany), "28.12.26"},
    };
    // A default-constructed QLocale is the current default. It holds for the whole process, so it
    // is put back after the loop, or later tests would format their dates in German.
    const QLocale before;
    // Day and month both have two digits, which makes the date wide, and 28 cannot be a month, so
    // the order of the parts is plain: 12/28/26 or 28.12.26.
    doc.m_invoice.SetDAT("20261228");
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        const std::string name = c.locale.name().toStdString();
        Run("CCollectedCashDlg, " + name, CCollectedCashDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            CCollectedCashDlg dialog(frame.get(), doc);
            dialog.DoModal();
            // The dialog has been cancelled by now, but it still exists as a local object, so its
            // label can be read. Controls are named "c" and their id.
            const QString line = dialog.findChild<QLabel*>(QStringLiteral("c%1").arg(CCollectedCashDlg::kInvoiceLineId))->text();
            EXPECT_TRUE(line.contains(QLatin1String(c.date))) << name << ": " << line.toStdString();
        });
        Run("CInvoiceSignDlg, " + name, CInvoiceSignDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            CCollectedCashDlg cash(frame.get(), doc);
            CInvoiceSignDlg dialog(cash, doc);
            dialog.DoModal();
        });
        Run("CSignDlg, " + name, CSignDlg::kSeamKey, DialogAnswer::Cancel, [&] {
            CSignDlg dialog(doc);
            dialog.DoModal();
        });
    }
    QLocale::setDefault(before);
}

// An empty note below the message's first line, white like the popup's
// red note, or transparent.
void AddNote(QDialog& dialog, bool white)
{
    auto* note = new QLabel(&dialog);
    note->setObjectName(QStringLiteral("note"));
    // The message covers the rows 10 to 29 and the note starts at row 20, so the two share ten
    // rows. The note is created later and therefore lies on top.
    note->setGeometry(10, 20, 150, 30);
    // Without the filled background the white palette is not painted and the message shows
    // through, which the check must not count as covered.
    note->setAutoFillBackground(white);
    note->setPalette(QPalette(Qt::black, Qt::white));
}

// The check itself: each fault a driver would meet is named with its text.
TEST(DialogLayoutCheck, NamesWhatADriverCannotRead)
{
    QWidget window;
    // The window reaches from x 100 to 339. The dialog below, 200 wide at x 120, ends at 319 and
    // fits; moved to x 200 it ends at 399 and sticks out.
    window.setGeometry(100, 100, 240, 294);
    window.show();
    using Spoil = std::function<void(QDialog&, QLabel&, QPushButton&)>;
    // Each case starts from the same sound dialog and spoils one thing. The finding is a part of
    // the expected message, and the cases without one guard against false alarms, such as a text
    // already shortened to fit.
    struct Case {
        const char* name;
        Spoil spoil;
        const char* finding;  // "" for none
    };
    const QString tooLong = QStringLiteral("Accept the wrong location and deliver here anyway");
    const Case cases[] = {
        {"sound", [](QDialog&, QLabel&, QPushButton&) {}, ""},
        {"outside", [](QDialog& d, QLabel&, QPushButton&) { d.move(200, 150); }, "lies outside the main window"},
        {"transparent", [](QDialog& d, QLabel&, QPushButton&) { d.setAutoFillBackground(false); }, "is not opaque"},
        {"frameless", [](QDialog& d, QLabel&, QPushButton&) { d.findChild<QFrame*>(QStringLiteral("frame"))->hide(); },
         "has no frame"},
        {"under a button", [](QDialog&, QLabel&, QPushButton& b) { b.move(12, 12); },
         "message \"Leave the stop?\" at"},
        {"under a white note", [](QDialog& d, QLabel&, QPushButton&) { AddNote(d, true); },
         "lies under note \"\""},
        {"over a note that paints nothing", [](QDialog& d, QLabel&, QPushButton&) { AddNote(d, false); }, ""},
        {"too wide", [&](QDialog&, QLabel& l, QPushButton&) { l.setText(tooLong); },
         "message \"Accept the wrong location and deliver here anyway\" is"},
        {"too tall", [&](QDialog&, QLabel& l, QPushButton&) { l.setWordWrap(true); l.setText(tooLong); },
         "message \"Accept the wrong location and deliver here anyway\" needs"},
        {"shortened", [&](QDialog&, QLabel& l, QPushButton&) { l.setText(QStringLiteral("Accept the wrong loc…")); }, ""},
        {"caption", [&](QDialog&, QLabel&, QPushButton& b) { b.setText(tooLong); },
         "OK \"Accept the wrong location and deliver here anyway\" is"},
    };
    for (const Case& c : cases) {
        QDialog dialog(&window, Qt::Dialog | Qt::FramelessWindowHint);
        dialog.setAutoFillBackground(true);
        dialog.setGeometry(120, 150, 200, 100);
        auto* label = new QLabel(QString::fromStdString(kShort), &dialog);
        label->setObjectName(QStringLiteral("message"));
        label->setGeometry(10, 10, 150, 20);
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        button->setObjectName(QStringLiteral("OK"));
        button->setGeometry(10, 60, 60, 25);
        // Created last, the frame lies over the message and the button and covers the whole
        // dialog. It draws only its border, so the sound case also shows that the check does not
        // take it for a cover.
        auto* frame = new QFrame(&dialog);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setGeometry(dialog.rect());
        // Spoiled before the dialog is shown, so the check meets the final state.
        c.spoil(dialog, *label, *button);
        dialog.show();
        const std::vector<std::string> findings = CheckDialogLayout(dialog, &window, "test dialog");
        if (*c.finding == '\0') {
            EXPECT_TRUE(findings.empty()) << c.name << ": " << (findings.empty() ? "" : findings.front());
            continue;
        }
        // One spoiled thing may give several findings, so it is enough that one of them starts
        // with the dialog's name and contains the expected part.
        bool named = false;
        for (const std::string& finding : findings)
            named = named || (finding.rfind("test dialog: ", 0) == 0 && finding.find(c.finding) != std::string::npos);
        EXPECT_TRUE(named) << c.name << ": " << ::testing::PrintToString(findings);
    }
}

}  // namespace
