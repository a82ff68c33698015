#pragma once
// The base of every screen: the document and the frame it was made for
// (handed in by the view factory, never looked up), translation, sending a
// command, the title, the row of command buttons and the first-update
// guard. A screen overrides the operations of its own screen and
// OnFirstUpdate, which runs once, when the frame first shows it.
#include "app/controls/KeyHook.h"
#include "app/frame/ScreenOperations.h"

#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CMainFrame;
class CTMateDoc;
class QTreeWidget;

class CScreenView : public QWidget, public ScreenOperations, public KeyHook {
public:
    // One button of a screen's command row: the member that holds it, its
    // template id, the command it sends (0: the screen connects its own
    // handler), its three bitmaps (normal, selected, disabled), the debug-log
    // line written when it is pressed, and what a press does in place of
    // sending a command when the command depends on the screen's state.
    struct RowButton {
        CImageButton** button = nullptr;
        int id = 0;
        int command = 0;
        std::array<int, 3> images{};
        const char* log = nullptr;
        std::function<void()> press = {};
    };

    CScreenView(CTMateDoc& doc, CMainFrame& frame, const char* name, QWidget* parent = nullptr);
    ~CScreenView() override;

    // Runs OnFirstUpdate the first time only: a screen shown again by the
    // frame keeps what the driver entered.
    void InitialUpdate() final;
    // The screen's own keys, offered before the frame's (see KeyHook). The
    // base takes Enter and Escape when the screen asked for it with
    // TakeEnterAndEscape, and passes every other key on.
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;
    // The screen offers what its Actions menu offers: one of its actions
    // that the menu left out or grays is refused, and so is one reached by
    // its button only (End Route) while that button is off. A command that
    // is none of its actions is not the menu's to refuse.
    bool OffersCommand(int command) override;
    bool IsFirstUpdateDone() const { return firstUpdateDone_; }

    CTMateDoc& Doc() const { return *doc_; }
    CMainFrame& Frame() const { return *frame_; }
    CLanguageMgr& Language() const;
    std::string Translate(const std::string& key) const;
    static QString Q(const std::string& text);

protected:
    virtual void OnFirstUpdate() {}

    // Switches the frame with a command.
    void SendCommand(int command);
    // Whether the frame shows this screen now (the layout helpers work on
    // the shown screen only).
    bool IsShown() const;

    // The title strip (control 1007) in the title look, `width` dialog
    // units wide at the top.
    CFontStatic* AddTitle(int width, int height = 12);
    void SetTitle(const std::string& text);
    CFontStatic* Title() const { return title_; }

    // The command row: the buttons side by side from the left edge, each 24
    // x 26 dialog units with one unit between them, their tops at `top`,
    // and the strip behind the row (control 1248) from the last button to
    // the form's width. A button with a command sends it when pressed, back
    // in its normal look.
    void AddButtonRow(int top, int formWidth, std::initializer_list<RowButton> buttons);
    CFontStatic* ButtonStrip() const { return strip_; }
    // The row's bitmaps, and the frame's layout of the row in slot order:
    // the row's own order, or the ids given (0 leaves a slot empty).
    void LoadRowImages();
    void LayoutButtons();
    void LayoutButtons(std::initializer_list<int> ids);

    // One column of a report list: the translation key of its title, its
    // share of the list's width and its alignment (kColumnLeft, kColumnRight
    // or kColumnCentre of the list helpers). A column without a key shows
    // `title` as it is (none by default).
    struct ListColumn {
        const char* titleKey = nullptr;
        double fraction = 0;
        int format = 0;
        std::string title = {};
    };
    // The list's columns with their titles in the driver's language (see
    // SetupListColumns); a list set up again loses its old columns.
    void SetUpListColumns(QTreeWidget& list, std::initializer_list<ListColumn> columns);

    static bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
    // The keys of a screen's OK and Cancel: Enter (and Right, with arrows)
    // runs `ok` with the input panel down, once per key interval (a quicker
    // repeat goes on to the frame, which drops it too); Escape (and Left,
    // with arrows) runs `cancel`. True when the key was taken.
    bool HandleOkCancelKey(int key, bool arrows, const std::function<void()>& ok,
                           const std::function<void()>& cancel);

    // A text field that keeps the arrow keys while it has the focus (they
    // move its caret instead of switching screens) and raises the input
    // panel when the KeyActive setting asks for it; `onFocusOut` runs when
    // the field has lost the focus (a check of what was typed).
    void TakeArrowKeysWhileFocused(QWidget* field, std::function<void()> onFocusOut = {});
    // Enter and Escape reach the screen before the frame: Enter only lowers
    // the input panel, Escape sends `escapeCommand` (the screen's cancel) or
    // runs `onEscape`.
    void TakeEnterAndEscape(int escapeCommand);
    void TakeEnterAndEscape(std::function<void()> onEscape);
    // Escape presses `button` (the screen's Back), as a tap on it does;
    // Enter lowers the input panel and, with `enterGoesOn`, goes on to the
    // frame's Next.
    void EscapePresses(CImageButton& button, bool enterGoesOn = false);
    // Enter presses `next` while it is enabled and Escape presses `back`;
    // the screen keeps both keys, so Enter never reaches the frame's Next.
    void EnterAndEscapePress(CImageButton& next, CImageButton& back);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CTMateDoc* doc_;
    CMainFrame* frame_;
    CFontStatic* title_ = nullptr;
    CFontStatic* strip_ = nullptr;
    std::vector<std::pair<CImageButton*, RowButton>> row_;
    std::vector<std::pair<QObject*, std::function<void()>>> textFields_;
    std::function<void()> onEscape_;
    std::function<void()> onEnter_;
    bool enterGoesOn_ = false;
    bool firstUpdateDone_ = false;
};
