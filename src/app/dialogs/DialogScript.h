#pragma once
// The answers a test gives to the dialogs it expects. Constructing a script
// installs it in the dialog seam; destroying it restores the previous one
// and reports every expected dialog that never came.
//
//   DialogScript dialogs(&languageMgr);
//   dialogs.Expect("msgConfirmDeparture", DialogAnswer::Yes);
//   ... run the screen ...
//   EXPECT_TRUE(dialogs.Failures().empty());
#include "app/dialogs/DialogInfo.h"

#include <functional>
#include <string>
#include <vector>

class CLanguageMgr;
class QDialog;

class DialogScript {
public:
    using Action = std::function<void(QDialog&)>;

    struct Shown {
        DialogKind kind;
        std::string key;
        std::string text;
        std::string caption;
        int timeoutMs = 0;
        int result = 0;
        bool expected = false;
        bool timedOut = false;  // closed by its own timer
    };

    // With a translation table a message key also matches the text it
    // translates to.
    explicit DialogScript(const CLanguageMgr* language = nullptr);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // A dialog whose key, text or caption equals `match`, or whose text or
    // caption contains it (or its translation), is answered with `answer`.
    // `act` runs on the open dialog first (to type into its fields); when it
    // closes the dialog, that close is the result and the answer is unused.
    // Each expectation answers one dialog; they may come in any order, and
    // the first unused one that matches is taken.
    DialogScript& Expect(const std::string& match, DialogAnswer answer, Action act = {});
    // A dialog whose caption contains `caption` and whose key equals `text`
    // or whose text contains it (either, or its translation), both at once;
    // an empty `text` takes a dialog that shows its caption alone. A caption
    // alone may be shared: an error box under the title of the exchange's
    // own pop-ups is not taken for one of them.
    DialogScript& Expect(const std::string& caption, const std::string& text, DialogAnswer answer, Action act = {});

    const std::vector<Shown>& ShownDialogs() const { return shown_; }
    const std::vector<std::string>& Failures() const { return failures_; }
    std::vector<std::string> Unused() const;

    // Called by the seam.
    int Play(QDialog& dialog, const DialogInfo& info);

private:
    struct Expectation {
        std::string match;
        DialogAnswer answer;
        Action act;
        std::string caption;  // "" when `match` alone decides
        bool used = false;
    };

    Expectation* FindExpectation(const DialogInfo& info);
    bool Matches(const Expectation& expectation, const DialogInfo& info) const;
    bool Matches(const std::string& match, const DialogInfo& info) const;
    // `shown` contains the match or its translation.
    bool Shows(const std::string& shown, const std::string& match) const;
    int Answer(QDialog& dialog, const DialogInfo& info, DialogAnswer answer, Shown& shown);
    void Fail(const std::string& message);
    static std::string Describe(const DialogInfo& info);

    const CLanguageMgr* language_;
    DialogScript* previous_;
    std::vector<Expectation> expected_;
    std::vector<Shown> shown_;
    std::vector<std::string> failures_;
};
