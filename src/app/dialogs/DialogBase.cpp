/*
 * Resolves texts through an optional language, centres a dialog by its size in dialog units, and
 * sends Enter and Escape to the dialog itself once a handler is set.
 */
#include "app/dialogs/DialogBase.h"

#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "foundation/LanguageMgr.h"

#include <QKeyEvent>
#include <QPushButton>

#include <utility>

CDialogBase::CDialogBase(QWidget* parent, const CLanguageMgr* language)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), language_(language)
{
}

std::string CDialogBase::Translate(const std::string& key) const
{
    return language_ ? language_->Translate(key) : key;
}

QString CDialogBase::Q(const std::string& text)
{
    return QString::fromStdString(text);
}

void CDialogBase::CentreInUnits(int width, int height)
{
    CentreOnScreen(*this, DialogUnitsToPixels(0, 0, width, height).size());
}

void CDialogBase::TakeEnterAndEscape(std::function<void()> onEnter, std::initializer_list<QPushButton*> buttons)
{
    // A non-empty handler is what turns on the key handling in keyPressEvent; an empty one leaves
    // both keys to QDialog.
    onEnter_ = std::move(onEnter);
    for (QPushButton* button : buttons)
        button->setAutoDefault(false);
}

void CDialogBase::keyPressEvent(QKeyEvent* event)
{
    if (onEnter_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        InputPanel::Instance().Hide();
        onEnter_();
        return;
    }
    if (onEnter_ && event->key() == Qt::Key_Escape) {
        // reject() is virtual, so a dialog that overrides it, as CCollectedCashDlg does, handles
        // Escape in its own way.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}
