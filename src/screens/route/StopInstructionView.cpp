#include "screens/route/StopInstructionView.h"

#include "app/ControlStyles.h"
#include "app/DialogGeometry.h"
#include "app/FontStatic.h"
#include "app/ImageButton.h"
#include "app/MainFrame.h"
#include "app/ScreenIds.h"
#include "app/SettlementTexts.h"
#include "app/TMateDoc.h"
#include "foundation/Captions.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"

#include <QPlainTextEdit>

namespace {

constexpr int kStopTypeWithoutText = 3;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Parts joined by "\r\n"; no break in front of the first one.
void AddPart(std::string& text, const std::string& part)
{
    if (!text.empty())
        text += "\r\n";
    text += part;
}

}  // namespace

CStopInstructionView::CStopInstructionView(CTMateDoc& doc, QWidget* parent) : QWidget(parent), m_pDoc(&doc)
{
    setObjectName(QStringLiteral("CStopInstructionView"));
    resize(DialogUnitsToPixels(0, 0, 136, 153).size());
    m_title = AddTemplateControl<CFontStatic>(this, 1007, 0, 0, 136, 12);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_text = AddTemplateControl<QPlainTextEdit>(this, 1114, 0, 13, 136, 112);
    m_text->setReadOnly(true);
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
    m_btnBack = AddTemplateControl<CImageButton>(this, 1258, 1, 128, 24, 26);
    m_buttonRowLabel = AddTemplateControl<CFontStatic>(this, 1248, 26, 128, 110, 26);
    m_buttonRowLabel->lower();
    StyleTitle(*m_title);
    connect(m_btnBack, &QPushButton::clicked, this, [] {
        if (CMainFrame* frame = GetMainFrame())
            frame->SwitchView(cmd::kBack);
    });
}

std::string CStopInstructionView::Translate(const std::string& key) const
{
    return m_pDoc->m_language.Translate(key);
}

void CStopInstructionView::InitialUpdate()
{
    if (!m_bFirstActivation)
        return;
    m_bFirstActivation = false;
    m_btnBack->LoadImages(416, 417, 418);
    if (CMainFrame* frame = GetMainFrame()) {
        const ScreenLayout& layout = frame->GetScreenLayout();
        m_text->setGeometry(1, 22, layout.GetScreenWidth() - 2, layout.GetScreenHeight() - 117);
        frame->LayoutButtonRow(m_pDoc->GetStorageLocation(), {1258}, m_buttonRowLabel);
    }
    m_title->setText(Q(CurrentStopCaption(*m_pDoc)));
    if (CStop* stop = m_pDoc->GetCurrentStop())
        stop->LoadBusinessHours(stop->GetStopID(), m_pDoc->m_currentRoute.GetRouteIDText());
    m_text->setPlainText(Q(BuildText()));
}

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
    AddPart(text, CollapseSpaces(stop->GetDeliveryInstructions()));
    return text;
}
