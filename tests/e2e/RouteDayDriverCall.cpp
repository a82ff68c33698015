// The contact calls at the first stop: the laundry's call about missing
// towels gets its follow-up, and the driver records a new call from a speed
// word, a few words more and a voice memo.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/account/ContactView.h"
#include "screens/account/SpeedWordsContactDlg.h"
#include "screens/account/VoiceRecorderCtl.h"
#include "screens/route/StopActionsView.h"
#include "support/FakeVoiceRecorder.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <memory>
#include <string>

namespace {

const std::string kData = "\\KELXmlV2\\";

std::string StopFile(const std::string& prefix)
{
    std::string all;
    const std::string name = prefix + RouteDayDriver::kStopId + "_" + RouteDayDriver::kRouteId + ".xml";
    for (const char* folder : {"Work\\", "Export\\", "Done\\"})
        all += DeviceFile::ReadBytes(kData + folder + name).value_or("");
    return all;
}

std::string StopData()
{
    return DeviceFile::ReadBytes(kData + "StopData_" + RouteDayDriver::kStopId + "_" + RouteDayDriver::kRouteId +
                                 ".xml")
        .value_or("");
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

void Flush()
{
    driver_steps::FlushDeletes();
}

}  // namespace

// The follow-up is on record (kind 8), and so is the new call (kind 7),
// whose reference in the stop data is written last.
bool RouteDayDriver::IsCallRecorded()
{
    const std::string records = StopFile("StopTransaction_");
    return Has(records, "ID=\"8\"") && Has(records, "ID=\"7\"") && Has(StopData(), "PDA = \"Y\"");
}

bool RouteDayDriver::RecordCall()
{
    if (!ToStopActions())
        return false;
    auto* messages = Find<QAbstractButton>(CStopActionsView::kMessages);
    if (!messages || !messages->isVisible()) {
        Error("contact call: Messages is not offered");
        return false;
    }
    // The hand-held's microphone: the test recorder's recordings.
    if (!dynamic_cast<FakeVoiceRecorder*>(&VoiceRecorder::Instance()))
        VoiceRecorder::Install(std::make_unique<FakeVoiceRecorder>());
    messages->click();
    Flush();
    if (!Expect("CContactView", "contact call"))
        return false;
    auto* view = dynamic_cast<CContactView*>(Frame().GetActiveView());
    const auto click = [this](int id) {
        if (auto* button = Find<QAbstractButton>(id))
            button->click();
        Flush();
    };
    DialogScript dialogs(&Doc().m_language);
    // The driver goes by what the call shows too: a follow-up it shows is
    // saved, one it does not show is typed (again, after an attempt that was
    // cut off).
    const QString followUp = QStringLiteral("Fehlmenge heute nachgeliefert.");
    const bool followUpShownOrHidden = view->IsNewCall() || view->FollowUpEdit()->isHidden() ||
                                       view->FollowUpEdit()->toPlainText() == followUp;
    if (!Has(StopFile("StopTransaction_"), "ID=\"8\"") || !followUpShownOrHidden) {
        if (view->IsNewCall() || view->FollowUpEdit()->isHidden()) {
            Error("contact call: the laundry's call is not offered for a follow-up");
            return false;
        }
        // Tapped, then typed: the empty follow-up's hint is never part of it.
        driver_steps::TapThenType(*view->FollowUpEdit()->viewport(), followUp.toStdString());
        click(CContactView::kSaveId);
        if (view->HasUnsavedChanges())
            Error("contact call: the follow-up was not saved");
    }
    if (!Has(StopData(), "PDA = \"Y\"")) {
        click(CContactView::kNewCallId);
        if (!view->IsNewCall()) {
            Error("contact call: no new call was started");
            return false;
        }
        dialogs.Expect("lblSpeedWords", DialogAnswer::Ok, Watched("CSpeedWordsContactDlg", [](QDialog& dialog) {
                           auto& words = dynamic_cast<CSpeedWordsContactDlg&>(dialog);
                           const auto found = words.List()->findItems(QStringLiteral("Lieferung am Hintereingang"),
                                                                      Qt::MatchExactly);
                           if (!found.isEmpty())
                               words.List()->setCurrentItem(found.front());
                       }));
        click(CContactView::kSpeedWordsId);
        view->NotesEdit()->moveCursor(QTextCursor::End);
        view->NotesEdit()->insertPlainText(QStringLiteral(", ab Januar zwei Fußmatten mehr."));
        click(CContactView::kRecordId);
        if (!view->Recorder()) {
            Error("contact call: the voice recorder did not open");
            return false;
        }
        view->Recorder()->RecordButton()->click();
        view->Recorder()->OkButton()->click();
        Reached();
        click(CContactView::kSaveId);
        if (view->IsNewCall())
            Error("contact call: the new call was not saved");
    }
    Reached();
    Command(cmd::kBack);
    Collect(dialogs, "contact call");
    return Expect("CStopActionsView", "after the contact call");
}
