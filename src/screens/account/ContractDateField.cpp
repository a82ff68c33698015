/*
 * Keeps a check box and a date editor in step, so that an unticked box, a disabled editor and the
 * date 1 January 1900 together mean "no date". SetDate and SetNoDate change both controls while
 * setting_ is true, which stops their signals from reaching onChanged. A tick by the driver passes
 * through OnTicked, which calls onChanged once itself.
 */
#include "screens/account/ContractDateField.h"

#include "app/controls/DateTimeCtrlText.h"
#include "foundation/DateText.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>

namespace {

// The picker's lowest date stands for "no date" and shows as one blank.
const QDate kNoDate(1900, 1, 1);

}  // namespace

CContractDateField::CContractDateField(QWidget* parent, int id)
    : QWidget(parent), box_(new QCheckBox(this)), edit_(new QDateEdit(this))
{
    setObjectName(QStringLiteral("c%1").arg(id));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(box_);
    layout->addWidget(edit_, 1);
    edit_->setCalendarPopup(true);
    edit_->setMinimumDate(kNoDate);
    // Qt shows this text only while the date equals the minimum, so kNoDate must remain the
    // editor's minimum date.
    edit_->setSpecialValueText(QStringLiteral(" "));
    edit_->setDisplayFormat(ShortDatePicture());
    SetNoDate();
    connect(box_, &QCheckBox::toggled, this, [this](bool ticked) { OnTicked(ticked); });
    connect(edit_, &QDateEdit::dateChanged, this, [this] {
        if (!setting_ && onChanged)
            onChanged();
    });
    connect(edit_, &QDateEdit::editingFinished, this, [this] {
        if (HasDate() && onCommitted)
            onCommitted();
    });
}

void CContractDateField::SetDate(const QDate& date)
{
    // Without the flag, ticking the box here would run OnTicked and fetch the default date first.
    setting_ = true;
    box_->setChecked(true);
    edit_->setEnabled(true);
    edit_->setDate(date);
    setting_ = false;
}

void CContractDateField::SetNoDate()
{
    setting_ = true;
    box_->setChecked(false);
    edit_->setDate(kNoDate);
    edit_->setEnabled(false);
    setting_ = false;
}

bool CContractDateField::HasDate() const
{
    return !Text().empty();
}

std::string CContractDateField::Text() const
{
    return GetDateTimeCtrlText(edit_);
}

void CContractDateField::OnTicked(bool ticked)
{
    if (setting_)
        return;
    // Without a default date function the tick gives today.
    if (ticked)
        SetDate(defaultDate_ ? defaultDate_() : Clock::Now().date());
    else
        SetNoDate();
    if (onChanged)
        onChanged();
}
