#pragma once
// The base of the program's own dialogs that are not screens: frameless
// inside the program's window, placed on its screen, and their texts in the
// driver's language. Until the dialog is given its language a key stands
// for itself.
#include <QDialog>

#include <functional>
#include <initializer_list>
#include <string>

class CLanguageMgr;
class QPushButton;

class CDialogBase : public QDialog {
public:
    explicit CDialogBase(QWidget* parent, const CLanguageMgr* language = nullptr);

    std::string Translate(const std::string& key) const;
    static QString Q(const std::string& text);

protected:
    void UseLanguage(const CLanguageMgr& language) { language_ = &language; }
    const CLanguageMgr* Language() const { return language_; }
    // Centred on the program's screen, `width` x `height` dialog units.
    void CentreInUnits(int width, int height);

    // Enter and Escape become the dialog's own keys, never a default
    // button's (`buttons` stop being default ones): Enter lowers the input
    // panel and runs `onEnter`, the dialog's OK; Escape rejects, as Cancel
    // does. Without it the keys work as in any dialog.
    void TakeEnterAndEscape(std::function<void()> onEnter, std::initializer_list<QPushButton*> buttons);
    void keyPressEvent(QKeyEvent* event) override;

private:
    const CLanguageMgr* language_;
    std::function<void()> onEnter_;
};
