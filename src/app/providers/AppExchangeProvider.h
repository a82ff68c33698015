#pragma once
// The data exchange, the re-initialisation and the export check of the
// program (MainFrameDataExchange.cpp, MainFrameExport.cpp).
#include "app/frame/ExchangeProvider.h"

class CMainFrame;
class CTMateDoc;

class CAppExchangeProvider : public ExchangeProvider {
public:
    CAppExchangeProvider(CTMateDoc& doc, CMainFrame& frame) : m_doc(doc), m_frame(frame) {}
    void ReinitRouteData() override;
    bool OnDataExchange() override;
    void ExportIfDue() override;

private:
    CTMateDoc& m_doc;
    CMainFrame& m_frame;
};
