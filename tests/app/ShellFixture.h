/*
 * Runs the real main frame against scripted screens and frame operations. Both kinds of double
 * share the fixture's one ShellScript: a test puts answers in, the frame calls an operation, and
 * the double notes the call there and takes its answer from it, so calls to screens and to
 * providers appear in one common order. UseTestScreens has to come before the first ShowScreen of
 * a test that wants scripted screens, while the scripted providers are installed for every test by
 * SetUp.
 */
#pragma once
// The document and the main frame on a fresh device root, with screens and
// frame operations whose answers a test sets and whose calls it can read.
#include "app/AppFixture.h"
#include "app/TestProviders.h"
#include "app/controls/SoftKeyBar.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenClass.h"
#include "app/frame/ScreenOperations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the test screens and frame operations answer, and what was asked.
struct ShellScript {
    // The key is the name a double passes to Answer, which is not always the method's:
    // GetScannedLocation asks for "HasLocation", and CanChangeProduct for "CanChangeQuantity" or
    // "CanExchange".
    std::map<std::string, int> answers;  // operation name -> result (1/0 for yes/no)
    std::vector<std::string> calls;
    // Each request adds two entries, local and then remote, so the first request is at 0 and 1.
    // These requests do not appear in calls.
    std::vector<std::string> navigatorRequests;
    // A command without an entry gets no verdict from the screen, which differs from an entry of
    // false: that one disables it.
    std::map<int, bool> commandVerdicts;  // the shown screen's own verdicts
    std::map<int, bool> offered;          // what the shown screen offers (all when not said)

    // Notes the call before looking for an answer, so a refused operation can be seen in calls
    // too. The caller passes the result for an operation the test said nothing about: AskSaveOrder
    // gives -1 when unset, and 1 once answers["AskSaveOrder"] is 1.
    int Answer(const std::string& name, int refusal)
    {
        calls.push_back(name);
        const auto it = answers.find(name);
        return it == answers.end() ? refusal : it->second;
    }
    // Compares whole entries. Calls noted with details need the full text, such as
    // "CaptureSignature " followed by the screen's name.
    bool Called(const std::string& name) const
    {
        for (const std::string& call : calls) {
            if (call == name)
                return true;
        }
        return false;
    }
};

// A screen whose operations answer from the script.
class TestScreen : public QWidget, public ScreenOperations {
public:
    TestScreen(ScreenClass cls, ShellScript& script) : script_(script)
    {
        // The object name carries the screen class, and Shown, InitialUpdate and CaptureSignature
        // all read it from here.
        setObjectName(QString::fromStdString(ScreenClassName(cls)));
    }

    void InitialUpdate() override { script_.calls.push_back("InitialUpdate " + objectName().toStdString()); }
    // Returning false leaves the update untouched and tells the caller that this screen did not
    // decide.
    bool UpdateCommand(CommandUpdate& update) override
    {
        const auto it = script_.commandVerdicts.find(update.GetCommand());
        if (it == script_.commandVerdicts.end())
            return false;
        update.Enable(it->second);
        return true;
    }
    bool OffersCommand(int command) override
    {
        const auto it = script_.offered.find(command);
        return it == script_.offered.end() || it->second;
    }
    bool CheckStart() override { return Yes("CheckStart"); }
    bool SaveSettings() override { return Yes("SaveSettings"); }
    void TestConnection() override { Do("TestConnection"); }
    void SaveChecks() override { Do("SaveChecks"); }
    void ReloadChecks() override { Do("ReloadChecks"); }
    bool StartRoute() override { return Yes("StartRoute"); }
    bool EndRoute() override { return Yes("EndRoute"); }
    int AskSaveOrder() override { return script_.Answer("AskSaveOrder", -1); }
    bool ConfirmBack() override { return Yes("ConfirmBack"); }
    void StartNavigation() override { Do("StartNavigation"); }
    // Succeeds whatever the script says; an entry for it in answers has no effect. Accept does the
    // same.
    bool Arrive() override
    {
        Do("Arrive");
        return true;
    }
    bool Depart() override { return Yes("Depart"); }
    void CaptureSignature() override { Do("CaptureSignature " + objectName().toStdString()); }
    void RefreshOnReturn() override { Do("RefreshOnReturn"); }
    bool ValidateEntry() override { return Yes("ValidateEntry"); }
    bool MarkUndeliverable() override { return Yes("MarkUndeliverable"); }
    bool SaveInventoryChange() override { return Yes("SaveInventoryChange"); }
    void NextLine() override { Do("NextLine"); }
    bool CheckLocationScan() override { return Yes("CheckLocationScan"); }
    bool ConfirmAllCounted() override { return Yes("ConfirmAllCounted"); }
    // Any answer but 0 gives the fixed location. With the fixed time and flag below, passed on
    // unchanged, the provider notes "WriteLocationScanTransaction LOC-7 101500 Y".
    std::string GetScannedLocation() override { return script_.Answer("HasLocation", 0) ? "LOC-7" : ""; }
    std::string GetScanTime() override { return "101500"; }
    std::string GetScanFlag() override { return "Y"; }
    int AcceptAll() override { return script_.Answer("AcceptAll", 0); }
    void ConfirmLine() override { Do("ConfirmLine"); }
    void FocusQtyEdit() override { Do("FocusQtyEdit"); }
    bool HasUnsavedChanges() override { return Yes("HasUnsavedChanges"); }
    // Succeeds unless the test sets the answer to 0, unlike the operations that go through Yes.
    bool SaveCall() override
    {
        Do("SaveCall");
        return script_.Answer("SaveCall", 1) != 0;
    }
    void CancelNewCall() override { Do("CancelNewCall"); }
    bool RecordGarment() override { return Yes("RecordGarment"); }
    bool CheckWearerSelected() override { return Yes("CheckWearerSelected"); }
    bool CanAddProduct() override { return Yes("CanAddProduct"); }
    // One method is noted under two names, so a test can allow a change of quantity and still
    // refuse an exchange.
    bool CanChangeProduct(bool changeQuantity) override
    {
        return Yes(changeQuantity ? "CanChangeQuantity" : "CanExchange");
    }
    bool ValidateAndSave() override { return Yes("ValidateAndSave"); }
    void SaveToTransaction() override { Do("SaveToTransaction"); }
    int AddProduct() override { return script_.Answer("AddProduct", 0); }
    bool FinishWorkOrder() override { return Yes("FinishWorkOrder"); }
    int SaveExchange() override { return script_.Answer("SaveExchange", 0); }
    int SaveChange() override { return script_.Answer("SaveChange", 0); }
    // Unset, this answers -1, where AddProduct, SaveExchange and SaveChange answer 0.
    int SaveService() override { return script_.Answer("SaveService", -1); }
    bool CreateTransaction() override { return Yes("CreateTransaction"); }
    bool SaveTransaction() override { return Yes("SaveTransaction"); }
    bool SaveQuit() override { return Yes("SaveQuit"); }
    bool SaveTempStop() override { return Yes("SaveTempStop"); }
    bool Accept() override
    {
        Do("Accept");
        return true;
    }

private:
    // An operation without an answer counts as no, so a test has to allow each step it wants to
    // get past.
    bool Yes(const std::string& name) { return script_.Answer(name, 0) != 0; }
    void Do(const std::string& name) { script_.calls.push_back(name); }

    // Only a reference: the script must outlive every screen, which the order of the fixture's
    // members ensures.
    ShellScript& script_;
};

// One object serves all six provider interfaces, so a single installation covers them and their
// calls land in the same script as the screens'.
class TestFrameOperations : public ProgramProvider,
                            public ExchangeProvider,
                            public RouteChoiceProvider,
                            public DeliveryProvider,
                            public InvoiceProvider,
                            public WearerProvider {
public:
    explicit TestFrameOperations(ShellScript& script) : script_(script) {}

    bool AskSettingsPassword() override { return Yes("AskSettingsPassword"); }
    bool AskSafetyCheck() override { return Yes("AskSafetyCheck"); }
    bool IsSelectedRouteNew() override { return Yes("IsSelectedRouteNew"); }
    void EditSafetyRemarks() override { script_.calls.push_back("EditSafetyRemarks"); }
    void MoveSelectedStop(bool up) override { script_.calls.push_back(up ? "MoveStopUp" : "MoveStopDown"); }
    bool OnDataExchange() override { return Yes("OnDataExchange"); }
    int ChooseDeliveryScreen() override { return script_.Answer("ChooseDeliveryScreen", 32918); }
    bool WriteLocationScanTransaction(const std::string& location, const std::string& time,
                                      const std::string& flag) override
    {
        // Leaves two entries: this one with the arguments, and the bare name from Answer, which is
        // the one Called finds by the plain name.
        script_.calls.push_back("WriteLocationScanTransaction " + location + " " + time + " " + flag);
        return script_.Answer("WriteLocationScanTransaction", 1) != 0;
    }
    void RequestEndNavigator(const std::string& local, const std::string& remote) override
    {
        script_.navigatorRequests.push_back(local);
        script_.navigatorRequests.push_back(remote);
    }
    // The default of -1 is also what the real settlement returns when it is refused or cancelled.
    int SaveSettlement() override { return script_.Answer("SaveSettlement", -1); }
    bool AreAllInvoicesSettled() override { return Yes("AreAllInvoicesSettled"); }
    bool SaveLineAdjustment() override { return Yes("SaveLineAdjustment"); }
    void EnterOrder() override { script_.calls.push_back("EnterOrder"); }
    int CurrentStopInvoiceCount() override { return script_.Answer("CurrentStopInvoiceCount", 0); }
    bool IsCurrentInvoiceOpen() override { return Yes("IsCurrentInvoiceOpen"); }
    bool CommitPendingInventory() override
    {
        script_.calls.push_back("CommitPendingInventory");
        return true;
    }
    int AskAddAnotherProduct() override { return script_.Answer("AskAddAnotherProduct", 0); }
    void ResetWearerSelection() override { script_.calls.push_back("ResetWearerSelection"); }

private:
    bool Yes(const std::string& name) { return script_.Answer(name, 0) != 0; }
    ShellScript& script_;
};

// Owns the script, the document and the frame, and adds helpers that read the frame's state back
// as plain strings and numbers for easy comparison.
class ShellFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        doc = std::make_unique<CTMateDoc>();
        // The document reads the same language file as the base fixture, and does so before the
        // frame is built on it.
        doc->m_language.SetFilePath(language.GetFilePath());
        doc->m_language.Load();
        frame = std::make_unique<CMainFrame>(*doc);
        InstallTestProviders(*frame, std::make_shared<TestFrameOperations>(script));
        // The folders the start-up creates, among them the log's.
        std::filesystem::create_directories(Host("KELXmlV2/Log"));
    }

    // The frame holds a reference to the document, so it goes first. Widgets it left to
    // deleteLater are destroyed next, while the document still exists.
    void TearDown() override
    {
        frame.reset();
        FlushDeletes();
        doc.reset();
        AppFixture::TearDown();
    }

    // Every screen class answers from the script.
    void UseTestScreens()
    {
        // The cast relies on the screen classes being numbered from 0 to kScreenClassCount - 1
        // without gaps.
        for (int i = 0; i < kScreenClassCount; ++i) {
            const auto cls = static_cast<ScreenClass>(i);
            // The class is captured by value because the factory runs later, when the loop has
            // ended. Each call makes a new screen; the document and frame handed in are not used.
            frame->GetViewRegistry().Register(
                cls, [this, cls](CTMateDoc&, CMainFrame&) { return std::make_unique<TestScreen>(cls, script); });
        }
    }

    // Shows a screen as the current one without running any command.
    void ShowScreen(ScreenClass cls) { ASSERT_TRUE(frame->OpenScreen(cls)); }

    // An ASSERT in a helper leaves only the helper: with an unknown index nothing is shown, the
    // failure is recorded and the calling test goes on.
    void ShowScreen(int index)
    {
        ScreenClass cls{};
        ASSERT_TRUE(DefaultScreenClass(index, cls)) << index;
        ShowScreen(cls);
    }

    // Gives an empty string when no screen is shown.
    std::string Shown() const
    {
        const QWidget* view = frame->GetActiveView();
        return view ? view->objectName().toStdString() : "";
    }

    // Deletions asked for with deleteLater wait for the event loop; this carries them out at once,
    // for all objects and without handling other posted events.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Separators come out as "-", so a test can compare the grouping as well. The key must be one
    // that has a menu, since the pointer is not tested.
    std::vector<std::string> MenuTexts(int key) const
    {
        std::vector<std::string> texts;
        for (QAction* action : frame->GetSoftKeyBar()->GetMenu(key)->actions())
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return texts;
    }

    // Ids are in menu order. An action without data, such as a plain separator, comes out as 0.
    std::vector<int> ActionCommands() const
    {
        std::vector<int> ids;
        for (QAction* action : frame->GetActionsMenu()->actions())
            ids.push_back(action->data().toInt());
        return ids;
    }

    // Declared first so that it is destroyed last: the frame's screens and providers refer to it,
    // and the frame in turn refers to the document.
    ShellScript script;
    std::unique_ptr<CTMateDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};
