/*
 * Computes slot rectangles from the screen size and moves a view's existing controls into them.
 * Both row layouts size the view and then place the buttons, the background strip and the title,
 * looking each control up by its id. Rectangles are worked out in view coordinates and turned into
 * those of the control's parent when it is placed. A failure in a row layout is only logged, while
 * one in fitting the window to the input panel ends the program.
 */
#include "app/frame/ScreenLayout.h"

#include "app/controls/ColorStatic.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogSeam.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"

#include <QLabel>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

namespace {

constexpr int kButtonWidth = 36;
constexpr int kButtonHeight = 42;
constexpr int kButtonSlots = 7;
constexpr int kIconSize = 38;
constexpr int kIconSlots = 6;
constexpr int kGap = 2;
constexpr int kBottomMargin = 51;  // below the row: the soft-key bar

// findChild searches the whole subtree, so controls inside child widgets are found as well.
// Callers take null as a control to skip.
QWidget* FindControl(QWidget* view, int id)
{
    if (!view || id <= 0)
        return nullptr;
    return view->findChild<QWidget*>(QStringLiteral("c%1").arg(id));
}

// Places a control at a rectangle given in the view's coordinates, also
// when the control sits inside a child widget of the view.
void PlaceInView(QWidget* view, QWidget* control, const QRect& rect)
{
    // mapFrom needs the view to be an ancestor of the parent; this holds for what FindControl
    // returns, as it searches below the view.
    QWidget* parent = control->parentWidget();
    const QPoint topLeft = parent == view ? rect.topLeft() : parent->mapFrom(view, rect.topLeft());
    control->setGeometry(QRect(topLeft, rect.size()));
    control->update();
}

QRect RectInView(QWidget* view, QWidget* control)
{
    QWidget* parent = control->parentWidget();
    const QRect rect = control->geometry();
    return parent == view ? rect : QRect(view->mapFrom(parent, rect.topLeft()), rect.size());
}

}  // namespace

ScreenLayout::ScreenLayout(QSize screen) : m_screen(screen) {}

// Slots count from 1. On 240 x 320, slot 3 starts at x = 1 + 2 * 38 = 77 and y = 320 - 42 - 51 =
// 227.
QRect ScreenLayout::ButtonSlot(int slot) const
{
    return QRect(1 + (slot - 1) * (kButtonWidth + kGap), m_screen.height() - kButtonHeight - kBottomMargin,
                 kButtonWidth, kButtonHeight);
}

// On 240 x 320 the sixth slot starts at x = 1 + 5 * 40 = 201, and the row's top is 320 - 38 - 51 =
// 231.
QRect ScreenLayout::IconSlot(int slot) const
{
    return QRect(1 + (slot - 1) * (kIconSize + kGap), m_screen.height() - kIconSize - kBottomMargin, kIconSize,
                 kIconSize);
}

// With a null view nothing is moved, but the title control is still coloured and the wait cursor
// level still ended.
void ScreenLayout::LayoutButtonRow(QWidget* view, const std::string& dataRoot, std::initializer_list<int> ids,
                                   CColorStatic* titleControl) const
{
    try {
        if (titleControl)
            titleControl->SetBkColor(SystemColor(COLOR_BTNFACE));
        PlaceScreen(view);
        PlaceStripAndTitle(view, ButtonSlot(1).top());
        int slot = 1;
        for (int id : ids) {
            if (slot > kButtonSlots)
                break;
            // The slot advances even for an id that finds nothing, so with the ids 5, 0, 7 the
            // last one stands in slot 3.
            MoveButtonToSlot(view, id, slot++);
        }
        if (view)
            view->window()->update();
        WaitCursor::End();
    } catch (const std::exception& e) {
        WriteLog(dataRoot, "Error Resize " + NarrowAndUnescape(e.what()), true);
    }
}

void ScreenLayout::LayoutIconButtons(QWidget* view, const std::string& dataRoot,
                                     std::initializer_list<int> ids) const
{
    try {
        PlaceScreen(view);
        int slot = 1;
        for (int id : ids) {
            if (slot > kIconSlots)
                break;
            if (QWidget* control = FindControl(view, id))
                PlaceInView(view, control, IconSlot(slot));
            ++slot;
        }
        PlaceStripAndTitle(view, IconSlot(1).top());
    } catch (const std::exception& e) {
        WriteLog(dataRoot, "Error Resize " + NarrowAndUnescape(e.what()), true);
    }
}

void ScreenLayout::MoveButtonToSlot(QWidget* view, int id, int slot) const
{
    if (id < 1 || slot < 1 || slot > kButtonSlots)
        return;
    if (QWidget* control = FindControl(view, id))
        PlaceInView(view, control, ButtonSlot(slot));
}

// With n = 20, a control directly in the view at top 100 and height 50 goes to top 80 and height
// 70, its bottom still at 150. It starts from the present geometry, so a second call grows the
// control again.
void ScreenLayout::ExtendControlUp(QWidget* view, int id, int n) const
{
    QWidget* control = FindControl(view, id);
    if (!control)
        return;
    const QRect rect = RectInView(view, control);
    PlaceInView(view, control, QRect(rect.left(), rect.top() - n, rect.width(), rect.height() + n));
}

void ScreenLayout::FitViewToInputPanel(QWidget* window) const
{
    if (!window)
        return;
    try {
        const InputPanel& panel = InputPanel::Instance();
        if (panel.IsShown()) {
            const QRect visible = panel.VisibleDesktop(m_screen);
            window->resize(visible.width() + 2, visible.height() + 2);
        } else {
            // On a 240 wide screen this is 242 from x = -1, so one pixel column lies off the
            // display on either side.
            window->setGeometry(-1, -1, m_screen.width() + 2, m_screen.height());
            window->update();
        }
    } catch (const std::exception&) {
        // ShowLastError does not return, so a failure here is fatal.
        ShowLastError("Error show");
    }
}

bool ScreenLayout::IsInputPanelShown()
{
    return InputPanel::Instance().IsShown();
}

void ScreenLayout::ShowLastError(const std::string& text)
{
    // Read first, since building the message or showing the box may change errno.
    const int code = errno;
    const std::string message = text + " failed with error " + std::to_string(code) + ": " + std::strerror(code);
    DialogSeam::MessageBox(nullptr, message, "Error", MessageIcon::Error);
    // Nothing is left half-written (every file write is complete when it
    // returns), so the program ends at once, without running destructors
    // over a state that has just failed.
    std::fflush(nullptr);
    // _Exit need not write out buffered streams itself, which is why fflush has to come before it.
    std::_Exit(code != 0 ? code : 1);
}

void ScreenLayout::PlaceScreen(QWidget* view) const
{
    if (view)
        view->setGeometry(QRect(QPoint(0, 0), m_screen));
}

void ScreenLayout::PlaceStripAndTitle(QWidget* view, int rowTop) const
{
    if (QWidget* strip = FindControl(view, kButtonStripId)) {
        // With the button row at 227 the strip starts at y = 224, three pixels above the buttons,
        // and runs past both side edges.
        PlaceInView(view, strip, QRect(-1, rowTop - 3, m_screen.width() + 3, m_screen.height()));
        // The strip reaches far below the screen, and the buttons cover its
        // left: its words (a stop's notes, its ranking) show at the row's
        // top right, beside the buttons.
        if (auto* label = qobject_cast<QLabel*>(strip)) {
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            // The top margin of 3 makes up for the strip starting 3 pixels above the row, so the
            // words begin level with the buttons.
            label->setContentsMargins(0, 3, 3, 0);
        }
    }
    QWidget* title = FindControl(view, kTitleId);
    if (!title)
        title = FindControl(view, kDialogTitleId);
    if (title)
        PlaceInView(view, title, QRect(0, 0, m_screen.width(), kTitleHeight));
}
