#include "app/dialogs/DialogFit.h"

#include "app/controls/FontStatic.h"
#include "app/dialogs/DialogGeometry.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QScrollArea>

#include <algorithm>

namespace {

constexpr int kGap = 2;  // between a text and what lies below it

QScrollArea* ScrollAreaOf(const QLabel& label)
{
    QWidget* viewport = label.parentWidget();
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

// What stands at a text's place in the dialog: the label, or the scroll
// area that holds it once it has had to scroll.
QWidget& PlaceOf(QLabel& label)
{
    if (QScrollArea* area = ScrollAreaOf(label))
        return *area;
    return label;
}

// A control's own font reaches its window only when the window is made,
// after this fitting: it is measured in that font already.
QFont ShownFont(const QLabel& label)
{
    if (const auto* own = dynamic_cast<const CFontStatic*>(&label); own && own->GetOwnFont())
        return *own->GetOwnFont();
    return label.font();
}

// The height a label needs at `width` to paint its whole text. A plain text
// is measured as the label paints it (word by word in its font); a rich
// text by its document.
int NeededHeight(const QLabel& label, int width)
{
    const QString text = label.text();
    if (label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return label.heightForWidth(width);
    const int around = label.height() - label.contentsRect().height() + 2 * label.margin();
    const int inner = width - (label.width() - label.contentsRect().width()) - 2 * label.margin();
    const int flags = label.alignment().toInt() | Qt::TextWordWrap | Qt::TextExpandTabs;
    return QFontMetrics(ShownFont(label)).boundingRect(QRect(0, 0, inner, 1 << 20), flags, text).height() + around;
}

bool Shows(QLabel& label)
{
    return !PlaceOf(label).isHidden() && !label.text().isEmpty();
}

// Everything of `dialog` below `top` moves down by `by`; the dialog grows
// by as much.
void MoveDown(QDialog& dialog, const std::vector<QWidget*>& below, int by)
{
    for (QWidget* widget : below)
        widget->move(widget->x(), widget->y() + by);
    dialog.resize(dialog.width(), dialog.height() + by);
}

// The texts and buttons that lie below text number `index`.
std::vector<QWidget*> Below(const std::vector<QLabel*>& texts, std::size_t index,
                            const std::vector<QWidget*>& buttons)
{
    std::vector<QWidget*> below(buttons);
    for (std::size_t i = index + 1; i < texts.size(); ++i)
        below.push_back(&PlaceOf(*texts[i]));
    return below;
}

// The lowest pixel row text `index` may reach: above the next shown text,
// and above every shown button below its top.
int Limit(const QDialog& dialog, const std::vector<QLabel*>& texts, std::size_t index,
          const std::vector<QWidget*>& buttons, int top)
{
    int limit = dialog.height() - kGap;
    for (std::size_t i = index + 1; i < texts.size(); ++i) {
        if (Shows(*texts[i]))
            limit = std::min(limit, PlaceOf(*texts[i]).y() - kGap);
    }
    for (const QWidget* button : buttons) {
        if (!button->isHidden() && button->y() > top)
            limit = std::min(limit, button->y() - kGap);
    }
    return limit;
}

// The dialog holds each of its shown buttons whole. A button that starts
// below the dialog's bottom is one its layout leaves out (the small pop-up
// that its screen closes).
void HoldButtons(QDialog& dialog, const std::vector<QWidget*>& buttons)
{
    int bottom = 0;
    for (const QWidget* button : buttons) {
        if (!button->isHidden() && button->y() < dialog.height())
            bottom = std::max(bottom, button->geometry().bottom() + 1 + kGap);
    }
    if (bottom > dialog.height())
        dialog.resize(dialog.width(), bottom);
}

void ScrollText(QLabel& label, int height)
{
    QScrollArea* area = ScrollAreaOf(label);
    const QRect place = PlaceOf(label).geometry();
    if (!area) {
        area = new QScrollArea(label.parentWidget());
        area->setObjectName(label.objectName() + QStringLiteral("Scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        area->setWidget(&label);
    }
    area->setGeometry(place.x(), place.y(), place.width(), height);
}

// Beyond the program area's bottom the dialog first moves up, then the
// tallest text gives up the rest of its height and scrolls.
void KeepBottomInside(QDialog& dialog, const std::vector<QLabel*>& texts, const std::vector<QWidget*>& buttons)
{
    const QRect area = ProgramArea(dialog);
    int over = dialog.geometry().bottom() - area.bottom();
    if (over <= 0)
        return;
    const int up = std::min(over, dialog.y() - area.top());
    if (up > 0) {
        dialog.move(dialog.x(), dialog.y() - up);
        over -= up;
    }
    std::size_t tallest = texts.size();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (Shows(*texts[i]) && (tallest == texts.size() || PlaceOf(*texts[i]).height() > PlaceOf(*texts[tallest]).height()))
            tallest = i;
    }
    if (over <= 0 || tallest == texts.size())
        return;
    QLabel& label = *texts[tallest];
    ScrollText(label, PlaceOf(label).height() - over);
    MoveDown(dialog, Below(texts, tallest, buttons), -over);
}

}  // namespace

QWidget* ProgramWindow(const QWidget* owner)
{
    // A dialog opened from another dialog belongs to the same window.
    while (owner && owner->window()->parentWidget())
        owner = owner->window()->parentWidget();
    if (owner)
        return owner->window();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == QLatin1String("CMainFrame"))
            return widget;
    }
    return nullptr;
}

QRect ProgramArea(const QWidget& dialog)
{
    // A window that was never shown has no size of its own yet.
    const QWidget* window = ProgramWindow(dialog.parentWidget());
    if (window && window->isVisible())
        return window->geometry();
    return QRect(ScreenOrigin(dialog), QSize(kScreenWidth, kScreenHeight));
}

void AdoptByProgramWindow(QWidget& dialog)
{
    if (dialog.parentWidget())
        return;
    QWidget* window = ProgramWindow(nullptr);
    if (!window)
        return;
    // Its place was already taken from that window (ScreenOrigin).
    const QRect geometry = dialog.geometry();
    const bool placed = dialog.testAttribute(Qt::WA_Moved);
    dialog.setParent(window, dialog.windowFlags());
    if (placed)
        dialog.setGeometry(geometry);
}

void KeepInsideProgramWindow(QWidget& dialog)
{
    const QRect area = ProgramArea(dialog);
    QRect rect = dialog.geometry();
    rect.setSize(rect.size().boundedTo(area.size()));
    if (!dialog.testAttribute(Qt::WA_Moved))  // never placed: centred
        rect.moveCenter(area.center());
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    if (rect != dialog.geometry())
        dialog.setGeometry(rect);
}

void PlaceText(QLabel& text, const QRect& place)
{
    PlaceOf(text).setGeometry(place);
}

void PlaceWithinDialog(QWidget& control, const QRect& place)
{
    const QWidget* dialog = control.window();
    control.setGeometry(place.x(), place.y(), std::min(place.width(), dialog->width() - place.x()), place.height());
}

void ShowText(QLabel& text, bool shown)
{
    text.setVisible(shown);
    PlaceOf(text).setVisible(shown);
}

void FitTextsAboveButtons(QDialog& dialog, const std::vector<QLabel*>& texts, const std::vector<QWidget*>& buttons)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QLabel& label = *texts[i];
        if (!Shows(label))
            continue;
        QWidget& place = PlaceOf(label);
        const int top = place.y();
        // A layout's text may reach past the dialog's side (type 0's by a pixel).
        const int width = std::min(place.width(), dialog.width() - place.x());
        int height = Limit(dialog, texts, i, buttons, top) - top;
        const int needed = NeededHeight(label, width);
        if (needed > height) {
            MoveDown(dialog, Below(texts, i, buttons), needed - height);
            height = needed;
        }
        place.resize(width, height);
    }
    HoldButtons(dialog, buttons);
    KeepBottomInside(dialog, texts, buttons);
}
