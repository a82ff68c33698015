#include "screens/route/RouteScreenTexts.h"

#include "app/dialogs/DialogSeam.h"
#include "app/frame/PriceField.h"
#include "foundation/DateText.h"
#include "foundation/LanguageMgr.h"
#include "platform/Clock.h"
#include "route/RouteFormat.h"
#include "route/RouteHeader.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>

std::string RouteTitleText(const CLanguageMgr& language, const CRouteHeader& route, const std::string& description)
{
    // Shown as plain text, so an "&" of the description needs no doubling.
    return language.Translate("lblRoute") + " " + RouteNumberText(route.GetRouteNumber()) + ", " +
           GetDayName(route.GetDate()) + ", " + description;
}

std::string TimeOfDayText()
{
    const QTime now = Clock::Now().time();
    return RecordedTimeText(now.hour(), now.minute());
}

MileageCheck ApplyMileageCheck(QLineEdit& edit, MileageKind kind, const CLanguageMgr& language, QWidget* parent)
{
    MileageCheck check = CheckMileageEntry(edit.text().toStdString(), kind);
    const QString field = QString::fromStdString(check.fieldText);
    if (edit.text() != field) {
        const QSignalBlocker quiet(&edit);
        edit.setText(field);
    }
    for (const MileageMessage& message : check.messages) {
        const MessageIcon icon =
            message.icon == MileageIcon::Exclamation ? MessageIcon::Exclamation : MessageIcon::None;
        const std::string caption = message.caption.empty() ? std::string() : language.Translate(message.caption);
        DialogSeam::MessageBox(parent, language.Translate(message.text), caption, icon, message.text);
    }
    // The keys typed while a message showed went to the message: the whole
    // text is selected, caret at its end, so the next key types the mileage
    // anew instead of adding to a shorter one.
    if (!check.messages.empty())
        FocusForRetyping(edit);
    return check;
}
