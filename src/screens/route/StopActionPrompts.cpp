#include "screens/route/StopActionPrompts.h"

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

// Until the program's own dialog and capture are plugged in, nothing is
// signed and no position is taken: the obligations stay.
std::optional<std::string> NoSignature(QWidget*, CTMateDoc&)
{
    return std::nullopt;
}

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
    return SignaturePrompt() ? SignaturePrompt()(parent, doc) : NoSignature(parent, doc);
}

bool CapturePosition(QWidget* parent, CTMateDoc& doc, CStop& stop)
{
    return PositionCapture() ? PositionCapture()(parent, doc, stop) : NoPosition(parent, doc, stop);
}

}  // namespace stop_action_prompts
