#include "screens/route/StopActionPrompts.h"

#include "app/DialogInfo.h"
#include "app/SignDlg.h"
#include "screens/route/StopPositionCapture.h"

#include <utility>

namespace stop_action_prompts {
namespace {

StopSignaturePrompt& SignaturePrompt()
{
    static StopSignaturePrompt prompt;
    return prompt;
}

StopPositionCapture& PositionCapture()
{
    static StopPositionCapture capture;
    return capture;
}

// The delivery signature dialog; OK only once its bitmap is written.
std::optional<std::string> SignDelivery(QWidget* parent, CTMateDoc& doc)
{
    CSignDlg dialog(parent, doc);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetInitials();
}

// Store GPS through the navigation program; the screen's capture keeps its
// link for the next press.
bool CaptureWithNavigation(QWidget* parent, CTMateDoc& doc, CStop& stop)
{
    if (!parent)
        return CStopPositionCapture(doc, nullptr).StoreGps(stop);
    return CStopPositionCapture::ForScreen(doc, parent).StoreGps(stop);
}

}  // namespace

void SetSignaturePrompt(StopSignaturePrompt prompt)
{
    SignaturePrompt() = std::move(prompt);
}

void SetPositionCapture(StopPositionCapture capture)
{
    PositionCapture() = std::move(capture);
}

std::optional<std::string> AskSignature(QWidget* parent, CTMateDoc& doc)
{
    return SignaturePrompt() ? SignaturePrompt()(parent, doc) : SignDelivery(parent, doc);
}

bool CapturePosition(QWidget* parent, CTMateDoc& doc, CStop& stop)
{
    return PositionCapture() ? PositionCapture()(parent, doc, stop) : CaptureWithNavigation(parent, doc, stop);
}

}  // namespace stop_action_prompts
