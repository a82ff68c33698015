#pragma once
// Reads a shown dialog as a driver meets it and names, with the dialog and
// the text, what he could not read: a dialog outside the program's window,
// one that is not opaque or has no frame, a text under another of its
// controls, and every cut text of LayoutCheck.h.
//
//   for (const std::string& finding : CheckDialogLayout(dialog, &frame)) ...
#include "app/dialogs/DialogFit.h"
#include "app/dialogs/DialogSeam.h"
#include "support/LayoutCheck.h"

#include <QDialog>
#include <QImage>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace dialog_layout_check {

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

class Checker {
public:
    Checker(QWidget& dialog, const QWidget* mainWindow, std::string name)
        : dialog_(dialog), mainWindow_(mainWindow), name_(std::move(name))
    {
        if (name_.empty())
            name_ = TypeName(dialog) + " " + Quote(dialog.windowTitle());
    }

    std::vector<std::string> Run()
    {
        CheckInsideWindow();
        CheckOpaqueAndFramed();
        for (std::vector<std::string> more : {layout_check::CoveredTexts(dialog_, name_), layout_check::CutTexts(dialog_, name_)})
            findings_.insert(findings_.end(), more.begin(), more.end());
        return findings_;
    }

private:
    void Report(const std::string& what) { findings_.push_back(name_ + ": " + what); }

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
        const QImage image = dialog_.grab().toImage();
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

    QWidget& dialog_;
    const QWidget* mainWindow_;
    std::string name_;
    std::vector<std::string> findings_;
};

}  // namespace dialog_layout_check

// Everything a driver could not read on `dialog`, each naming the dialog
// (`name`, else its class and window title), the control and the text.
// `mainWindow` nullptr: the window the program places the dialog on.
inline std::vector<std::string> CheckDialogLayout(QWidget& dialog, const QWidget* mainWindow,
                                                  const std::string& name = {})
{
    return dialog_layout_check::Checker(dialog, mainWindow, name).Run();
}
