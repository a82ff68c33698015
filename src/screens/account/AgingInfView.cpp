/*
 * Builds the account screen's labels and the Back button in the constructor, with numbers,
 * translated captions and title still blank. OnFirstUpdate then lays out the buttons and enlarges
 * the title, fills in the amounts through ShowAmounts and the translated texts through
 * SetCaptions. Both the title text and the amounts come from the document's current stop; without
 * one they are skipped, while the captions are still set.
 */
#include "screens/account/AgingInfView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/DateText.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/AccountAging.h"

#include <QLabel>

namespace {

// The constructor creates the caption under this id and SetCaptions passes the same id to the
// frame to enlarge it, so both must use this constant.
constexpr int kLastPaymentLabel = 1392;
// A longer last-payment caption takes a second line above its own.
constexpr int kOneLineCaption = 12;
constexpr int kSecondLinePixels = 6;
constexpr int kTwoLineTitlePixels = 42;

// Right alignment in one shared 50-unit column puts the ends of the amounts under each other,
// whatever their length.
QLabel* Amount(QWidget* view, int id, int x, int y)
{
    auto* label = AddTemplateControl<QLabel>(view, id, x, y, 50, 9);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// For labels that are not addressed again: they share the id -1 and no member keeps them. The text
// is shown as given, without translation.
QLabel* Fixed(QWidget* view, int x, int y, int width, const char* text)
{
    auto* label = AddTemplateControl<QLabel>(view, -1, x, y, width, 9);
    label->setText(QString::fromLatin1(text));
    return label;
}

}  // namespace

CAgingInfView::CAgingInfView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAgingInfView", parent)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137, 24);
    Title()->setWordWrap(true);
    m_lblCurrent = AddTemplateControl<QLabel>(this, 1388, 4, 27, 70, 9);
    Fixed(this, 4, 37, 70, "30");
    Fixed(this, 4, 47, 70, "60");
    Fixed(this, 4, 57, 70, "90");
    m_lblOpenCredit = AddTemplateControl<QLabel>(this, 1389, 4, 67, 70, 9);
    // The underscores draw the sum line between the column of amounts and the open balance.
    Fixed(this, 80, 74, 52, "____________");
    m_lblOpenBalance = AddTemplateControl<QLabel>(this, 1391, 4, 84, 70, 12);
    m_lblLastPayment = AddTemplateControl<QLabel>(this, kLastPaymentLabel, 4, 100, 56, 9);
    m_lblReference = AddTemplateControl<QLabel>(this, 1393, 4, 112, 56, 9);
    m_current = Amount(this, 1226, 82, 27);
    m_days30 = Amount(this, 1227, 82, 37);
    m_days60 = Amount(this, 1230, 82, 47);
    m_days90 = Amount(this, 1231, 82, 57);
    m_credit = Amount(this, 1228, 82, 67);
    m_balance = AddTemplateControl<CFontStatic>(this, 1229, 62, 84, 70, 12);
    m_balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleLabel(*m_balance, 16, true);
    m_lastPayment = AddTemplateControl<QLabel>(this, 1232, 58, 100, 28, 9);
    m_lastPayment->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_at = AddTemplateControl<QLabel>(this, 1247, 88, 100, 8, 9);
    m_at->setText(QStringLiteral("at"));
    m_paymentDate = AddTemplateControl<QLabel>(this, 1233, 97, 100, 38, 9);
    m_reference = AddTemplateControl<QLabel>(this, 1234, 58, 112, 76, 9);
    m_reference->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddButtonRow(128, 137, {{&m_btnBack, 1224, cmd::kBack, {416, 417, 418}}});
}

void CAgingInfView::OnFirstUpdate()
{
    LayoutButtons();
    // The title has two lines: the stop, and the account below it.
    Title()->setGeometry(0, 0, Frame().GetScreenLayout().GetScreenWidth(), kTwoLineTitlePixels);
    const CStop* stop = Doc().GetCurrentStop();
    // The newline puts the account on the title's second line. For stop 3 the first line is the
    // lblStop text followed by "# 3 ".
    if (stop)
        SetTitle(Translate("lblStop") + "# " + std::to_string(stop->GetStopNumber()) + " \n" +
                 Translate("lblAccount#") + " " + FormatDecimal(stop->GetCustomerNumber(), 0));
    ShowAmounts();
    SetCaptions();
}

// AccountAging::Of supplies the figures as finished texts, so nothing is calculated or rounded
// here. Without a current stop the labels keep their blank state.
void CAgingInfView::ShowAmounts()
{
    const CStop* stop = Doc().GetCurrentStop();
    if (!stop)
        return;
    const AccountAging::Texts texts = AccountAging::Of(*stop);
    m_current->setText(Q(texts.current));
    m_days30->setText(Q(texts.days30));
    m_days60->setText(Q(texts.days60));
    m_days90->setText(Q(texts.days90));
    m_credit->setText(Q(texts.credit));
    m_balance->setText(Q(texts.balance));
    m_lastPayment->setText(Q(texts.lastPayment));
    // An empty date means there is no payment day to show, so the word "at" disappears together
    // with the date. The amount and the reference are set either way.
    const std::string date = stop->GetLastPaymentDate();
    m_paymentDate->setVisible(!date.empty());
    m_at->setVisible(!date.empty());
    if (!date.empty())
        m_paymentDate->setText(Q(FormatDateByFlags(date, 1)));
    m_reference->setText(Q(stop->GetLastPaymentReference()));
}

void CAgingInfView::SetCaptions()
{
    m_lblCurrent->setText(Q(Translate("lblCurrent")));
    m_lblOpenCredit->setText(Q(Translate("lblOpenCredit")));
    m_lblOpenBalance->setText(Q(Translate("lblOpenBalance")));
    m_lblReference->setText(Q(Translate("lblReference")));
    const QString lastPayment = Q(Translate("lblLastPayment"));
    m_lblLastPayment->setText(lastPayment);
    // The limit counts characters, not pixels: "Last payment" has 12 and stays on one line, while
    // a caption of 13 is wrapped and its label extended upwards by 6 pixels. Wrapping is switched
    // on only together with the extra height, since one line's height would not show both lines.
    if (lastPayment.size() > kOneLineCaption) {
        m_lblLastPayment->setWordWrap(true);
        Frame().ExtendControlUp(kLastPaymentLabel, kSecondLinePixels);
    }
}
