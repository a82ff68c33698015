/*
 * Shows a read-only page of what the driver should know at the current stop: opening hours, stop
 * type, required signature, proof of visit or cash on delivery, and the delivery instructions. The
 * controls are made in the constructor, and the text is built once, at the first update, from the
 * document's current stop.
 */
#include "screens/route/StopInstructionView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/Captions.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"

#include <QPlainTextEdit>

namespace {

constexpr int kStopTypeWithoutText = 3;

// Parts joined by "\r\n"; no break in front of the first one.
void AddPart(std::string& text, const std::string& part)
{
    if (!text.empty())
        text += "\r\n";
    text += part;
}

}  // namespace

CStopInstructionView::CStopInstructionView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CStopInstructionView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 153);
    AddTitle(136);
    m_text = AddTemplateControl<QPlainTextEdit>(this, 1114, 0, 13, 136, 112);
    m_text->setReadOnly(true);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    AddButtonRow(128, 136, {{&m_btnBack, 1258, cmd::kBack, {416, 417, 418}}});
}

void CStopInstructionView::OnFirstUpdate()
{
    const ScreenLayout& layout = Frame().GetScreenLayout();
    m_text->setGeometry(1, 22, layout.GetScreenWidth() - 2, layout.GetScreenHeight() - 117);
    LayoutButtons();
    SetTitle(CurrentStopCaption(*m_pDoc));
    // Has to come before BuildText, which takes the opening hours text from the stop.
    if (CStop* stop = m_pDoc->GetCurrentStop())
        stop->LoadBusinessHours(stop->GetStopID(), m_pDoc->m_currentRoute.GetRouteIDText());
    m_text->setPlainText(Q(BuildText()));
}

// Without a current stop the page stays empty. Proof of visit needs settlement 'N' and cash on
// delivery needs 'Y', so the two never appear together.
std::string CStopInstructionView::BuildText() const
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return {};
    const char settlement = m_pDoc->m_config.GetSettlementActive();
    std::string text = stop->GetOpeningHoursText(Translate("lblOpen"), Translate("lblBreak"));
    if (stop->GetStopType() != kStopTypeWithoutText)
        AddPart(text, GetStopTypeText(stop->GetStopType(), m_pDoc->m_language));
    if (stop->GetSignatureRequired() == 'Y')
        AddPart(text, Translate("lblSignReq"));
    if (settlement == 'N' && m_pDoc->m_deliveryStop.NeedsProofOfVisit())
        AddPart(text, Translate("lblProofVisit"));
    if (settlement == 'Y' && stop->GetPaymentMethod() == 1)
        AddPart(text, Translate("lblCashOnDelivery"));
    // The delivery instructions follow after an empty line.
    if (!text.empty())
        text += "\r\n";
    // AddPart adds a second break to the one above, which makes the empty line: "Open" becomes
    // "Open\r\n\r\nRing twice". With no text so far, both breaks are left out and the instructions
    // start at the top.
    AddPart(text, CollapseSpaces(stop->GetDeliveryInstructions()));
    return text;
}
