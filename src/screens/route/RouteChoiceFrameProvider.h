#pragma once
// The route choice as the route screens serve it to the frame: the safety
// question on the chosen route, whether that route is still to be started,
// the safety remarks dialog and the stop order's moves.
#include "app/frame/RouteChoiceProvider.h"

class CMainFrame;
class CTMateDoc;

class CRouteChoiceFrameProvider : public RouteChoiceProvider {
public:
    CRouteChoiceFrameProvider(CTMateDoc& doc, CMainFrame& frame) : m_doc(doc), m_frame(frame) {}

    bool AskSafetyCheck() override;
    bool IsSelectedRouteNew() override;
    void EditSafetyRemarks() override;
    void MoveSelectedStop(bool up) override;

private:
    CTMateDoc& m_doc;
    CMainFrame& m_frame;
};
