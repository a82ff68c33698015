#pragma once
// What a driver cannot read on a shown window (a screen or a dialog): a text
// wider or taller than the part of its control that shows inside the
// window, unless it is shortened with an ellipsis; a number, date or amount
// shortened at all; a button lying over another; a text lying over another
// control. Each finding names the place (screen or dialog), the control (its
// template id) and the text.
//
//   for (const std::string& cut : layout_check::CutTexts(window, "CStopSelectView")) ...
#include "app/controls/ColorStatic.h"
#include "app/controls/ImageButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QtMath>

#include <algorithm>
#include <string>
#include <vector>

namespace layout_check {
namespace detail {

// A text is measured by what a driver reads: Qt's rounding of glyph advances
// at scale 2 may make it a pixel wider than the same text at scale 1.
inline constexpr int kSlack = 1;

struct Finding {
    std::vector<std::string>& out;
    const std::string& where;

    void Cut(const QWidget& control, const QString& text, const QString& why) const
    {
        out.push_back(where + ": " + Name(control) + " \"" + text.toStdString() + "\" " + why.toStdString());
    }

    static std::string Name(const QWidget& control)
    {
        const QString name = control.objectName();
        return (name.isEmpty() ? QString::fromLatin1(control.metaObject()->className()) : name).toStdString();
    }
};

// The part of the control's rectangle (its own coordinates) that shows
// inside every widget it sits in, up to the window.
inline QRect ShownRect(const QWidget& control, const QWidget& window)
{
    QRect shown = control.rect();
    const QWidget* child = &control;
    QPoint offset(0, 0);
    while (child != &window && child->parentWidget()) {
        offset += child->pos();
        child = child->parentWidget();
        shown &= child->rect().translated(-offset);
    }
    return shown;
}

inline bool IsShortened(const QString& text)
{
    return text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."));
}

// Invoice numbers, dates, quantities and amounts: a driver needs all of
// their digits, so these are never shortened.
inline bool IsNumberLike(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,/: %-]*$"));
    return number.match(text.trimmed()).hasMatch();
}

inline QString WithoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QString(QChar(1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// A single line in `area` of a control shown in `shown`.
inline void CheckLine(const Finding& finding, const QWidget& control, const QString& whole, const QString& painted,
               const QFont& font, QRect area, const QRect& shown)
{
    if (painted.trimmed().isEmpty())
        return;
    const QFontMetrics metrics(font);
    const QRect visible = area & shown;
    const int width = metrics.horizontalAdvance(painted);
    if (IsShortened(painted) && !IsShortened(whole)) {
        if (IsNumberLike(whole))
            finding.Cut(control, whole, QStringLiteral("is a number shortened to \"%1\"").arg(painted));
        else if (visible.width() + kSlack < width)
            finding.Cut(control, whole, QStringLiteral("is cut past its ellipsis"));
        return;
    }
    if (width > visible.width() + kSlack)
        finding.Cut(control, whole,
                    QStringLiteral("is %1 pixels wide, %2 show").arg(width).arg(std::max(0, visible.width())));
    if (metrics.height() > visible.height() + kSlack)
        finding.Cut(control, whole,
                    QStringLiteral("is %1 pixels tall, %2 show").arg(metrics.height()).arg(std::max(0, visible.height())));
}

// Wrapped or rich text: the height its lines take in the area's width.
inline void CheckBlock(const Finding& finding, const QLabel& label, const QRect& area, const QRect& shown)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label.font());
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())))
        document.setHtml(label.text());
    else
        document.setPlainText(label.text());
    if (label.wordWrap())
        document.setTextWidth(area.width());
    const QRect visible = area & shown;
    const QSizeF needs(document.idealWidth(), document.size().height());
    if (needs.width() > visible.width() + kSlack || needs.height() > visible.height() + kSlack)
        finding.Cut(label, document.toPlainText(),
                    QStringLiteral("needs %1 x %2 pixels, %3 x %4 show")
                        .arg(qCeil(needs.width()))
                        .arg(qCeil(needs.height()))
                        .arg(std::max(0, visible.width()))
                        .arg(std::max(0, visible.height())));
}

inline void CheckLabel(const Finding& finding, const QLabel& label, const QRect& shown)
{
    if (label.text().trimmed().isEmpty())
        return;
    const int inset = label.margin() + std::max(0, label.indent());
    const QRect area = label.contentsRect().adjusted(inset, label.margin(), -inset, -label.margin());
    if (const auto* coloured = dynamic_cast<const CColorStatic*>(&label)) {
        const QString painted = coloured->ShownText();
        if (!label.wordWrap() && !painted.contains(QLatin1Char('\n'))) {
            CheckLine(finding, label, label.text(), painted, coloured->ShownFont(), area, shown);
            return;
        }
    }
    const bool plainLine = !label.wordWrap() && !label.text().contains(QLatin1Char('\n')) &&
                           (label.textFormat() == Qt::PlainText || !Qt::mightBeRichText(label.text()));
    if (plainLine)
        CheckLine(finding, label, label.text(), label.text(), label.font(), area, shown);
    else
        CheckBlock(finding, label, area, shown);
}

inline void CheckButton(const Finding& finding, const QAbstractButton& button, const QRect& shown)
{
    const QString text = WithoutMnemonic(button.text());
    if (text.trimmed().isEmpty())
        return;
    QRect area = button.rect();
    if (!dynamic_cast<const CImageButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(&button))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(&button))
            element = QStyle::SE_RadioButtonContents;
        area = button.style()->subElementRect(element, &option, &button);
        if (element == QStyle::SE_PushButtonContents && !button.icon().isNull())
            area.setLeft(area.left() + button.iconSize().width() + 4);
    }
    CheckLine(finding, button, text, text, button.font(), area, shown);
}

inline void CheckLineEdit(const Finding& finding, const QLineEdit& edit, const QRect& shown)
{
    const QString text = edit.displayText();
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    // QLineEdit keeps two pixels beside its frame.
    const QRect area = edit.contentsRect().adjusted(frame + 2 + margins.left(), frame + margins.top(),
                                                     -frame - 2 - margins.right(), -frame - margins.bottom());
    CheckLine(finding, edit, text, text, edit.font(), area, shown);
}

inline void CheckCombo(const Finding& finding, const QComboBox& combo, const QRect& shown)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    const QRect area = combo.style()
                           ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
                           .adjusted(1, 0, -1, 0);
    CheckLine(finding, combo, combo.currentText(), combo.currentText(), combo.font(), area, shown);
}

// Where a cell's text can show: a list that scrolls sideways brings a
// column its viewport cuts into view, so only the rows' height limits it.
inline QRect ReachableArea(const QAbstractItemView& list, const QWidget& port, const QRect& portShown, const QRect& area)
{
    if (list.horizontalScrollBar()->maximum() == 0)
        return portShown;
    return QRect(area.left(), portShown.top(), area.width(), portShown.height()) & QRect(area.left(), 0, area.width(), port.height());
}

// What the view paints in the cell: the whole text, or a shortened one.
inline QString PaintedCell(const QAbstractItemView& view, const QString& text, const QFont& font, int width)
{
    if (view.textElideMode() == Qt::ElideNone)
        return text;
    return QFontMetrics(font).elidedText(text, view.textElideMode(), width);
}

inline void CheckCells(const Finding& finding, const QAbstractItemView& view, const QRect& shown)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QWidget& port = *view.viewport();
    const QRect portShown = shown.translated(-port.pos()) & port.rect();
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        if (tree && tree->isRowHidden(row, view.rootIndex()))
            continue;
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QRect cell = view.visualRect(index);
            if (!cell.intersects(portShown))
                continue;
            const QString text = index.data(Qt::DisplayRole).toString();
            const QVariant fontData = index.data(Qt::FontRole);
            const QFont font = fontData.isValid() ? fontData.value<QFont>() : view.font();
            const QRect area = cell.adjusted(margin, 0, -margin, 0);
            CheckLine(finding, view, text, PaintedCell(view, text, font, area.width()), font, area,
                      ReachableArea(view, port, portShown, area));
        }
    }
}

inline void CheckHeader(const Finding& finding, const QHeaderView& header, const QRect& shown)
{
    if (header.isHidden() || !header.model())
        return;
    const QWidget& port = *header.viewport();
    const auto* list = qobject_cast<const QAbstractItemView*>(header.parentWidget());
    const QRect portShown = shown.translated(-port.pos()) & port.rect();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QRect cell(header.sectionViewportPosition(section), 0, header.sectionSize(section), port.height());
        if (!cell.intersects(portShown))
            continue;
        // Qt paints a heading as it is, never shortened; a list may shorten
        // it itself and keep the whole heading as its tool tip.
        const QString painted = header.model()->headerData(section, header.orientation()).toString();
        const QVariant tip = header.model()->headerData(section, header.orientation(), Qt::ToolTipRole);
        const QString whole = tip.isValid() ? tip.toString() : painted;
        const QRect area = cell.adjusted(margin, 0, -margin, 0);
        CheckLine(finding, header, whole, painted, header.font(), area,
                  list ? ReachableArea(*list, port, portShown, area) : portShown);
    }
}

// Buttons of one window that lie over each other hide each other's words
// and take each other's taps.
inline void CheckOverlaps(const Finding& finding, const QWidget& window, const std::vector<const QAbstractButton*>& buttons)
{
    for (std::size_t a = 0; a < buttons.size(); ++a) {
        const QRect first(buttons[a]->mapTo(&window, QPoint(0, 0)), buttons[a]->size());
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            const QRect second(buttons[b]->mapTo(&window, QPoint(0, 0)), buttons[b]->size());
            // A strip of one pixel is where two rows meet, not a button
            // hidden under another.
            const QRect both = first & second;
            if (both.width() > 1 && both.height() > 1)
                finding.Cut(*buttons[a], WithoutMnemonic(buttons[a]->text()),
                            QStringLiteral("at %1,%2 %3x%4 lies over %5 at %6,%7 %8x%9")
                                .arg(first.x())
                                .arg(first.y())
                                .arg(first.width())
                                .arg(first.height())
                                .arg(QString::fromStdString(Finding::Name(*buttons[b])))
                                .arg(second.x())
                                .arg(second.y())
                                .arg(second.width())
                                .arg(second.height()));
        }
    }
}

// A control's rectangle in the window's coordinates, cut to what shows.
inline QRect ShownInWindow(const QWidget& control, const QWidget& window)
{
    return ShownRect(control, window).translated(control.mapTo(&window, QPoint(0, 0)));
}

// A part of the window a control paints: all of it, or a line of its
// frame.
struct Painted {
    QRect rect;
    bool line = false;
};

// What a control paints over the window (window coordinates): nothing for
// an empty transparent label or a bare container, the ring of a bare frame
// (such as a dialog's border), else its whole shown rectangle.
inline std::vector<Painted> PaintedParts(const QWidget& control, const QWidget& window)
{
    const QRect shown = ShownInWindow(control, window);
    if (shown.isEmpty())
        return {};
    if (control.autoFillBackground())
        return {{shown}};
    const QString kind = QString::fromLatin1(control.metaObject()->className());
    const auto* label = qobject_cast<const QLabel*>(&control);
    const bool bare = label ? label->text().isEmpty() && label->pixmap().isNull()
                            : kind == QLatin1String("QWidget") || kind == QLatin1String("QFrame") ||
                                  kind == QLatin1String("DialogFrame");
    if (!bare)
        return {{shown}};
    const auto* frame = qobject_cast<const QFrame*>(&control);
    const int line = frame ? frame->frameWidth() : 0;
    if (line <= 0)
        return {};
    const QRect whole(control.mapTo(&window, QPoint(0, 0)), control.size());
    return {{QRect(whole.left(), whole.top(), whole.width(), line) & shown, true},
            {QRect(whole.left(), whole.bottom() + 1 - line, whole.width(), line) & shown, true},
            {QRect(whole.left(), whole.top(), line, whole.height()) & shown, true},
            {QRect(whole.right() + 1 - line, whole.top(), line, whole.height()) & shown, true}};
}

// Where a control's text stands in the window: a label's painted text, an
// edit's whole field; empty for a control that shows no text.
inline QRect TextInWindow(const QWidget& control, const QWidget& window)
{
    const QRect shown = ShownInWindow(control, window);
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().trimmed().isEmpty())
            return {};
        const int inset = label->margin() + std::max(0, label->indent());
        const QRect area = label->contentsRect().adjusted(inset, label->margin(), -inset, -label->margin());
        const auto* coloured = dynamic_cast<const CColorStatic*>(label);
        const QString painted = coloured ? coloured->ShownText() : label->text();
        const QFont font = coloured ? coloured->ShownFont() : label->font();
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        const int flags = label->alignment().toInt() | (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
        const QRect text = rich ? area : QFontMetrics(font).boundingRect(area, flags, painted);
        return text.translated(label->mapTo(&window, QPoint(0, 0))) & shown;
    }
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control) ||
        qobject_cast<const QTextEdit*>(&control))
        return shown;
    return {};
}

inline bool IsAncestor(const QWidget& up, const QWidget& control)
{
    for (const QWidget* parent = control.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == &up)
            return true;
    }
    return false;
}

inline QString TextOf(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return WithoutMnemonic(button->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->displayText();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&control))
        return edit->toPlainText().left(40);
    if (const auto* edit = qobject_cast<const QTextEdit*>(&control))
        return edit->toPlainText().left(40);
    return {};
}

// Texts that another control paints over, or that paint over it: either
// way the driver reads neither whole.
inline void CheckTextsUncovered(const Finding& finding, const QWidget& window, const std::vector<QWidget*>& shown)
{
    for (const QWidget* control : shown) {
        const QRect text = TextInWindow(*control, window);
        if (text.isEmpty())
            continue;
        for (const QWidget* other : shown) {
            if (other == control || IsAncestor(*other, *control) || IsAncestor(*control, *other))
                continue;
            for (const Painted& part : PaintedParts(*other, window)) {
                const QRect both = text & part.rect;
                // A text's box reaches a pixel beyond its letters: a line
                // along its edge hides none of them.
                if (both.isEmpty() || (part.line && std::min(both.width(), both.height()) <= kSlack))
                    continue;
                const QRect whole = ShownInWindow(*other, window);
                finding.Cut(*control, TextOf(*control),
                            QStringLiteral("at %1,%2 %3x%4 lies under %5 \"%6\" at %7,%8 %9x%10")
                                .arg(text.x())
                                .arg(text.y())
                                .arg(text.width())
                                .arg(text.height())
                                .arg(QString::fromStdString(Finding::Name(*other)), TextOf(*other))
                                .arg(whole.x())
                                .arg(whole.y())
                                .arg(whole.width())
                                .arg(whole.height()));
                break;
            }
        }
    }
}

// A text in a scroll area shows whole as the driver scrolls it.
inline bool Scrolls(const QWidget& control, const QWidget& window)
{
    for (const QWidget* up = control.parentWidget(); up && up != &window; up = up->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(up))
            return true;
    }
    return false;
}

// The visible controls of `window`, without the windows it holds.
inline std::vector<QWidget*> ShownControls(QWidget& window)
{
    std::vector<QWidget*> shown;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&window) && !control->isWindow() && !ShownRect(*control, window).isEmpty())
            shown.push_back(control);
    }
    return shown;
}

}  // namespace detail

// Every visible control of `window` and of its children.
inline std::vector<std::string> CutTexts(QWidget& window, const std::string& where)
{
    using namespace detail;
    std::vector<std::string> out;
    const Finding finding{out, where};
    std::vector<const QAbstractButton*> buttons;
    for (QWidget* control : ShownControls(window)) {
        const QRect shown = Scrolls(*control, window) ? control->rect() : ShownRect(*control, window);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            CheckLabel(finding, *label, shown);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            CheckButton(finding, *button, shown);
            buttons.push_back(button);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            CheckLineEdit(finding, *edit, shown);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            CheckCombo(finding, *combo, shown);
        } else if (auto* header = qobject_cast<QHeaderView*>(control)) {
            CheckHeader(finding, *header, shown);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            CheckCells(finding, *view, shown);
        }
    }
    CheckOverlaps(finding, window, buttons);
    return out;
}

// Each text of `window` that another visible control lies over, naming
// both controls.
inline std::vector<std::string> CoveredTexts(QWidget& window, const std::string& where)
{
    std::vector<std::string> out;
    detail::CheckTextsUncovered(detail::Finding{out, where}, window, detail::ShownControls(window));
    return out;
}

}  // namespace layout_check
