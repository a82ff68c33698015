#pragma once
// The two pieces of work that the stop actions screen hands to others: the
// customer's signature for the stop's delivery and the capture of the stop's
// position through the navigation program. Each runs through a replaceable
// prompt, so tests answer it without the dialog or the navigation program.
#include <functional>
#include <optional>
#include <string>

class CStop;
class CTMateDoc;
class QWidget;

// The delivery signature dialog: the name typed into its Signed By field
// when it ended with OK (its bitmap then lies in Work), nothing otherwise.
using StopSignaturePrompt = std::function<std::optional<std::string>(QWidget* parent, CTMateDoc& doc)>;

// The position capture of the current stop: true when the stop's position
// obligation is lifted (a position was stored, or the capture was given up).
using StopPositionCapture = std::function<bool(QWidget* parent, CTMateDoc& doc, CStop& stop)>;

namespace stop_action_prompts {

// The prompts in use; an empty function goes back to the program's own.
void SetSignaturePrompt(StopSignaturePrompt prompt);
void SetPositionCapture(StopPositionCapture capture);
std::optional<std::string> AskSignature(QWidget* parent, CTMateDoc& doc);
bool CapturePosition(QWidget* parent, CTMateDoc& doc, CStop& stop);

}  // namespace stop_action_prompts
