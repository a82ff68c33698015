#pragma once
// Reads a shown dialog as a driver meets it and names, with the dialog and
// the text, what he could not read: a dialog outside the program's window,
// one that is not opaque or has no frame, a text under one of its buttons,
// a text wider or taller than its control without an ellipsis.
//
//   DialogLayoutCheckScope check;          // every dialog a script answers
//   ... run the screen ...
//
//   for (const std::string& finding : CheckDialogLayout(dialog, &frame)) ...
#include "app/controls/ColorStatic.h"
#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogSeam.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace dialog_layout_check {

inline const QChar kEllipsis(0x2026);

inline std::string TypeName(const QObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

inline std::string Quote(const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return "\"" + flat.toStdString() + "\"";
}

inline std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

inline std::string ControlName(const QWidget& control)
{
    const QString name = control.objectName();
    return name.isEmpty() ? TypeName(control) : name.toStdString();
}

// A control's part that can be seen: its rectangle cut by every ancestor
// up to the dialog, in the dialog's coordinates.
inline QRect VisibleRect(const QWidget& control, const QWidget& dialog)
{
    QRect rect(control.mapTo(&dialog, QPoint(0, 0)), control.size());
    for (const QWidget* up = control.parentWidget(); up && up != &dialog; up = up->parentWidget())
        rect &= QRect(up->mapTo(&dialog, QPoint(0, 0)), up->size());
    return rect & dialog.rect();
}

inline bool InScrollArea(const QWidget& control, const QWidget& dialog)
{
    for (const QWidget* up = control.parentWidget(); up && up != &dialog; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    }
    return false;
}

inline bool ShowsIn(const QWidget& control, const QWidget& dialog)
{
    return control.isVisibleTo(&dialog) && !VisibleRect(control, dialog).isEmpty();
}

// The text a label paints and the font it paints it in.
inline QString ShownText(const QLabel& label)
{
    if (const auto* colour = dynamic_cast<const CColorStatic*>(&label))
        return colour->ShownText();
    return label.text();
}

inline QFont ShownFont(const QLabel& label)
{
    if (const auto* colour = dynamic_cast<const CColorStatic*>(&label))
        return colour->ShownFont();
    return label.font();
}

inline int TextFlags(const QLabel& label)
{
    return label.alignment().toInt() | (label.wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
}

// Where a label's text stands, in the label's coordinates.
inline QRect TextRect(const QLabel& label)
{
    const QRect area = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (Qt::mightBeRichText(label.text()) && label.textFormat() != Qt::PlainText) {
        QRect rect(area.topLeft(), QSize(area.width(), label.heightForWidth(label.width())));
        return rect;
    }
    return QFontMetrics(ShownFont(label)).boundingRect(area, TextFlags(label), ShownText(label));
}

class Checker {
public:
    Checker(const QWidget& dialog, const QWidget* mainWindow, std::string name)
        : dialog_(dialog), mainWindow_(mainWindow), name_(std::move(name))
    {
        if (name_.empty())
            name_ = TypeName(dialog) + " " + Quote(dialog.windowTitle());
    }

    std::vector<std::string> Run()
    {
        CheckInsideWindow();
        CheckOpaqueAndFramed();
        return RunTexts();
    }

    std::vector<std::string> RunTexts()
    {
        for (const QLabel* label : dialog_.findChildren<QLabel*>()) {
            if (ShowsIn(*label, dialog_) && !label->text().isEmpty())
                CheckLabel(*label);
        }
        for (const QAbstractButton* button : Buttons())
            CheckButtonCaption(*button);
        for (const QWidget* edit : dialog_.findChildren<QAbstractScrollArea*>()) {
            if (ShowsIn(*edit, dialog_) && (qobject_cast<const QPlainTextEdit*>(edit) || qobject_cast<const QTextEdit*>(edit)))
                CheckNotUnderButton(VisibleRect(*edit, dialog_), ControlName(*edit), "its text area");
        }
        return findings_;
    }

private:
    void Report(const std::string& what) { findings_.push_back(name_ + ": " + what); }

    std::vector<const QAbstractButton*> Buttons() const
    {
        std::vector<const QAbstractButton*> buttons;
        for (const QAbstractButton* button : dialog_.findChildren<QAbstractButton*>()) {
            if (ShowsIn(*button, dialog_))
                buttons.push_back(button);
        }
        return buttons;
    }

    void CheckInsideWindow()
    {
        const QRect area = mainWindow_ ? mainWindow_->geometry() : ProgramArea(dialog_);
        const QRect rect = dialog_.isWindow() ? dialog_.frameGeometry()
                                              : QRect(dialog_.mapToGlobal(QPoint(0, 0)), dialog_.size());
        if (!area.contains(rect))
            Report("lies outside the main window (dialog " + Describe(rect) + ", window " + Describe(area) + ")");
    }

    void CheckOpaqueAndFramed()
    {
        if (dialog_.testAttribute(Qt::WA_TranslucentBackground) || dialog_.testAttribute(Qt::WA_NoSystemBackground) ||
            !dialog_.autoFillBackground())
            Report("is not opaque: the screen below shows through");
        // The outermost ring of pixels is the frame: one colour, set off
        // from the dialog's background.
        const QImage image = const_cast<QWidget&>(dialog_).grab().toImage();
        if (image.isNull())
            return;
        const QColor frame = image.pixelColor(0, 0);
        const int background = dialog_.palette().color(QPalette::Window).lightness();
        bool framed = std::abs(frame.lightness() - background) > 60;
        for (int x = 0; framed && x < image.width(); ++x)
            framed = image.pixelColor(x, 0) == frame && image.pixelColor(x, image.height() - 1) == frame;
        for (int y = 0; framed && y < image.height(); ++y)
            framed = image.pixelColor(0, y) == frame && image.pixelColor(image.width() - 1, y) == frame;
        if (!framed)
            Report("has no frame around it");
    }

    void CheckNotUnderButton(const QRect& textRect, const std::string& control, const std::string& what)
    {
        for (const QAbstractButton* button : Buttons()) {
            if (textRect.intersects(VisibleRect(*button, dialog_)))
                Report(what + " of " + control + " lies under the button " + Quote(button->text()) + " (text " +
                       Describe(textRect) + ", button " + Describe(VisibleRect(*button, dialog_)) + ")");
        }
    }

    void CheckLabel(const QLabel& label)
    {
        const QString text = ShownText(label);
        const QRect textRect = TextRect(label);
        const QRect inDialog = textRect.translated(label.mapTo(&dialog_, QPoint(0, 0)));
        const QRect visible = VisibleRect(label, dialog_);
        const bool scrolls = InScrollArea(label, dialog_);
        if (!text.contains(kEllipsis)) {
            // The space above the capitals holds only accents: a line may
            // lose it to a tight control and still be read.
            const QFontMetrics metrics(ShownFont(label));
            const QRect area = label.contentsRect().adjusted(0, -(metrics.ascent() - metrics.capHeight()), 0, 0);
            if (textRect.width() > area.width())
                Report("text " + Quote(text) + " of " + ControlName(label) + " is wider than its control (" +
                       std::to_string(textRect.width()) + " > " + std::to_string(label.contentsRect().width()) + ")");
            else if (!scrolls && textRect.height() > area.height())
                Report("text " + Quote(text) + " of " + ControlName(label) + " is taller than its control (" +
                       std::to_string(textRect.height()) + " > " + std::to_string(area.height()) + ")");
            else if (!scrolls && !visible.contains(inDialog & QRect(label.mapTo(&dialog_, QPoint(0, 0)), label.size())))
                Report("text " + Quote(text) + " of " + ControlName(label) + " runs out of the dialog (text " +
                       Describe(inDialog) + ", dialog " + Describe(dialog_.rect()) + ")");
        }
        CheckNotUnderButton(inDialog & visible, ControlName(label), "text " + Quote(text));
    }

    void CheckButtonCaption(const QAbstractButton& button)
    {
        const QString caption = QString(button.text()).remove(QLatin1Char('&'));
        if (caption.isEmpty() || caption.contains(kEllipsis))
            return;
        const int needed = button.fontMetrics().horizontalAdvance(caption);
        int room = button.width();
        if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        } else if (qobject_cast<const QRadioButton*>(&button) || qobject_cast<const QCheckBox*>(&button)) {
            room = button.width() - (button.sizeHint().width() - needed);
        }
        if (needed > room)
            Report("caption " + Quote(caption) + " of " + ControlName(button) + " is wider than its button (" +
                   std::to_string(needed) + " > " + std::to_string(room) + ")");
    }

    const QWidget& dialog_;
    const QWidget* mainWindow_;
    std::string name_;
    std::vector<std::string> findings_;
};

}  // namespace dialog_layout_check

// Everything a driver could not read on `dialog`, each naming the dialog
// (`name`, else its class and window title) and the text. `mainWindow`
// nullptr: the window the program places the dialog on.
inline std::vector<std::string> CheckDialogLayout(const QWidget& dialog, const QWidget* mainWindow,
                                                  const std::string& name = {})
{
    return dialog_layout_check::Checker(dialog, mainWindow, name).Run();
}

// The texts alone, for any part of a window (a screen, a dialog): a text
// under a button, a text wider or taller than its control without an
// ellipsis.
inline std::vector<std::string> CheckTextsFit(const QWidget& widget, const std::string& name)
{
    return dialog_layout_check::Checker(widget, nullptr, name).RunTexts();
}

// While it lives, every dialog a test script answers is checked before
// the answer, and each finding fails the running test.
class DialogLayoutCheckScope {
public:
    explicit DialogLayoutCheckScope(const QWidget* mainWindow = nullptr)
        : previous_(DialogSeam::SetLayoutCheck([mainWindow](QDialog& dialog, const DialogInfo& info) {
              const std::string name = dialog_layout_check::TypeName(dialog) + " " +
                                       dialog_layout_check::Quote(QString::fromStdString(info.caption)) + " " +
                                       dialog_layout_check::Quote(QString::fromStdString(info.text));
              for (const std::string& finding : CheckDialogLayout(dialog, mainWindow, name))
                  ADD_FAILURE() << finding;
          }))
    {
    }
    ~DialogLayoutCheckScope() { DialogSeam::SetLayoutCheck(std::move(previous_)); }
    DialogLayoutCheckScope(const DialogLayoutCheckScope&) = delete;
    DialogLayoutCheckScope& operator=(const DialogLayoutCheckScope&) = delete;

private:
    DialogSeam::LayoutCheck previous_;
};
