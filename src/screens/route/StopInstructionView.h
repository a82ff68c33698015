#pragma once
// What the driver must know before serving the current stop (screen 11,
// opened by the stop actions screen's Info): opening and break hours, stop
// type, signature, proof of visit or cash on delivery, and the delivery
// instructions, in one read-only scrolling text. Back returns to the stop
// actions screen. Reads only; writes nothing.
#include "app/ScreenOperations.h"

#include <QWidget>

#include <string>

class CFontStatic;
class CImageButton;
class CTMateDoc;
class QPlainTextEdit;

class CStopInstructionView : public QWidget, public ScreenOperations {
public:
    explicit CStopInstructionView(CTMateDoc& doc, QWidget* parent = nullptr);

    void InitialUpdate() override;
    // The instruction text of the current stop.
    std::string BuildText() const;

private:
    std::string Translate(const std::string& key) const;

    CTMateDoc* m_pDoc;
    bool m_bFirstActivation = true;
    CFontStatic* m_title = nullptr;
    QPlainTextEdit* m_text = nullptr;
    CFontStatic* m_buttonRowLabel = nullptr;
    CImageButton* m_btnBack = nullptr;
};
