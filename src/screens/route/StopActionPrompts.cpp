#include "screens/route/StopActionPrompts.h"

#include "app/DialogInfo.h"
#include "app/SignDlg.h"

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

// Until the program's own capture is plugged in, no position is taken: the
// obligation stays.
bool NoPosition(QWidget*, CTMateDoc&, CStop&)
{
    return false;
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
    return PositionCapture() ? PositionCapture()(parent, doc, stop) : NoPosition(parent, doc, stop);
}

}  // namespace stop_action_prompts
