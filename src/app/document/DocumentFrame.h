#pragma once

#include <string>

class CTMateDoc;

// What the document and the dialogs ask of the window that shows the
// document. The frame implements it, so the rooms below the frame never
// include it; the frame registers itself while it lives.
class DocumentFrame {
public:
    virtual void SwitchView(int command) = 0;
    // The screen index shown now.
    virtual int CurrentScreenIndex() const = 0;
    virtual CTMateDoc* ShownDocument() const = 0;
    // Barcode scan ("15") through the frame, which keeps the stop's list of
    // transactions.
    virtual void AddBarcodeScanTransaction(const std::string& kind, const std::string& routeId,
                                           const std::string& stopId, const std::string& barcode,
                                           const std::string& time, const std::string& scan) = 0;

protected:
    DocumentFrame() = default;
    ~DocumentFrame() = default;
    DocumentFrame(const DocumentFrame&) = default;
    DocumentFrame& operator=(const DocumentFrame&) = default;
};

// The frame showing the document now; nullptr before it is made and after
// it is destroyed.
DocumentFrame* GetDocumentFrame();
void SetDocumentFrame(DocumentFrame* frame);
