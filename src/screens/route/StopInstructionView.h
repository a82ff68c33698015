#pragma once
// What the driver must know before serving the current stop (screen 11,
// opened by the stop actions screen's Info): opening and break hours, stop
// type, signature, proof of visit or cash on delivery, and the delivery
// instructions, in one read-only scrolling text. Back returns to the stop
// actions screen. Reads only; writes nothing.
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CTMateDoc;
class QPlainTextEdit;

class CStopInstructionView : public CScreenView {
public:
    CStopInstructionView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The instruction text of the current stop.
    std::string BuildText() const;

protected:
    void OnFirstUpdate() override;

private:
    CTMateDoc* m_pDoc;
    QPlainTextEdit* m_text = nullptr;
    CImageButton* m_btnBack = nullptr;
};
