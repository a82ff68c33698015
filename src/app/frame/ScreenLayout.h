#pragma once
// Lays a screen out on the hand-held's 240 x 320 layout: the screen covers
// the whole display, its title (control 1007, else 1031) takes the top 20
// pixels, and its command buttons stand in one row at the bottom over the
// background strip 1248. The main frame owns one, made with the screen size
// it measured once, and forwards its layout calls here with the active view.
//
// Controls are found by their template id as object name ("c1007"); an id
// of 0 or below leaves its slot empty, and an id that names no control of
// the screen is skipped.
#include <QRect>
#include <QSize>

#include <initializer_list>
#include <string>

class CColorStatic;
class QWidget;

class ScreenLayout {
public:
    static constexpr int kTitleId = 1007;
    static constexpr int kDialogTitleId = 1031;
    static constexpr int kButtonStripId = 1248;
    static constexpr int kTitleHeight = 20;

    explicit ScreenLayout(QSize screen = QSize(240, 320));

    int GetScreenWidth() const { return m_screen.width(); }
    int GetScreenHeight() const { return m_screen.height(); }

    // Up to seven buttons of the 36 x 42 row, in slots 1.. by position; the
    // title control (the strip 1248 on most screens) gets the button face.
    // Ends one level of the wait cursor. A failure is logged under the data
    // root as "Error Resize ..." and leaves the controls moved so far.
    void LayoutButtonRow(QWidget* view, const std::string& dataRoot, std::initializer_list<int> ids,
                         CColorStatic* titleControl) const;
    // Up to six buttons of the 38 x 38 icon row; no colouring.
    void LayoutIconButtons(QWidget* view, const std::string& dataRoot, std::initializer_list<int> ids) const;
    // One control to slot 1-7 of the 36 x 42 row; nothing for an id below 1
    // or another slot.
    void MoveButtonToSlot(QWidget* view, int id, int slot) const;
    // Moves the control's top edge up by n pixels, its bottom edge staying.
    void ExtendControlUp(QWidget* view, int id, int n) const;

    // Sizes the window to what the input panel leaves visible: while the
    // panel is up, the visible part + 2 in both directions at the same place;
    // when it is down, (-1, -1) with the screen width + 2 and the screen
    // height. The frame calls it when the panel changes.
    void FitViewToInputPanel(QWidget* window) const;
    static bool IsInputPanelShown();

    // Fatal error: "<text> failed with error <code>: <system message>" in a
    // box titled "Error", then the program ends with the code (1 when the
    // code is 0, so that an error never looks like success), at once.
    [[noreturn]] static void ShowLastError(const std::string& text);

    // The slot rectangles, in the screen's coordinates.
    QRect ButtonSlot(int slot) const;
    QRect IconSlot(int slot) const;

private:
    void PlaceScreen(QWidget* view) const;
    void PlaceStripAndTitle(QWidget* view, int rowTop) const;

    QSize m_screen;
};
