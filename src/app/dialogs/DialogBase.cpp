#include "app/dialogs/DialogBase.h"

#include "app/dialogs/DialogGeometry.h"
#include "foundation/LanguageMgr.h"

CDialogBase::CDialogBase(QWidget* parent, const CLanguageMgr* language)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), language_(language)
{
}

std::string CDialogBase::Translate(const std::string& key) const
{
    return language_ ? language_->Translate(key) : key;
}

void CDialogBase::CentreInUnits(int width, int height)
{
    CentreOnScreen(*this, DialogUnitsToPixels(0, 0, width, height).size());
}
