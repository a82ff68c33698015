#pragma once
// The base of the program's own dialogs that are not screens: frameless
// inside the program's window, placed on its screen, and their texts in the
// driver's language. Until the dialog is given its language a key stands
// for itself.
#include <QDialog>

#include <string>

class CLanguageMgr;

class CDialogBase : public QDialog {
public:
    explicit CDialogBase(QWidget* parent, const CLanguageMgr* language = nullptr);

    std::string Translate(const std::string& key) const;

protected:
    void UseLanguage(const CLanguageMgr& language) { language_ = &language; }
    const CLanguageMgr* Language() const { return language_; }
    // Centred on the program's screen, `width` x `height` dialog units.
    void CentreInUnits(int width, int height);

private:
    const CLanguageMgr* language_;
};
