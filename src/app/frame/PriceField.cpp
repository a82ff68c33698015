/*
 * Checks a price field's text: FilterPriceEntry repairs it against the last accepted one, the
 * result goes back into the field and into `previous`, and a problem ends in a message box. The
 * caller has to keep `previous` between calls, since each check starts from it.
 */
#include "app/frame/PriceField.h"

#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogSeam.h"
#include "app/frame/ScreenView.h"
#include "foundation/InputCheck.h"
#include "foundation/PriceEntry.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Empty for Problem::None, which CheckTypedPrice reads as nothing to report.
std::string MessageKey(PriceEntry::Problem problem)
{
    switch (problem) {
    case PriceEntry::Problem::BadCharacter:
        return "msgInvPrice";
    case PriceEntry::Problem::TooManyDecimals:
        return "msgDec";
    case PriceEntry::Problem::TooBig:
        return "msgPriceTooBig";
    case PriceEntry::Problem::None:
        break;
    }
    return {};
}

}  // namespace

void CheckTypedPrice(CScreenView& screen, QLineEdit& field, std::string& previous, int decimals,
                     std::string_view tooBigGap)
{
    const PriceEntry entry = FilterPriceEntry(field.text().toStdString(), previous, decimals);
    previous = entry.text;
    if (QString::fromStdString(entry.text) != field.text()) {
        // The repair is no typing of its own.
        const QSignalBlocker quiet(&field);
        // Unblocked, this would emit textChanged and could run the same check again on the
        // repaired text.
        field.setText(QString::fromStdString(entry.text));
    }
    // Runs even without a repair, so a key typed in the middle also leaves the cursor at the end,
    // with nothing selected.
    field.end(false);
    const std::string key = MessageKey(entry.problem);
    if (key.empty())
        return;
    std::string text = screen.Translate(key);
    if (entry.problem == PriceEntry::Problem::TooManyDecimals)
        text = QString::fromStdString(text).replace(QStringLiteral("%d"), QString::number(decimals)).toStdString();
    else if (entry.problem == PriceEntry::Problem::TooBig)
        text += std::string(tooBigGap) + MaxValueText(decimals) + "!";
    DialogSeam::MessageBox(&screen, text, screen.Translate("msgInvData"), MessageIcon::Exclamation, key);
    FocusForRetyping(field);
}

void FocusForRetyping(QLineEdit& field)
{
    field.setFocus();
    field.selectAll();
    // The kept value is no longer what the driver is typing: a tap before
    // the next key leaves it selected too.
    TypeOver::MarkProgramValue(field);
}
