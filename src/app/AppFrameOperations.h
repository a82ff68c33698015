#pragma once
// The frame operations of the program: the settings password, the About
// box, the route choice, the data exchange and the route data
// re-initialisation. Everything else keeps the refusing default until the
// code behind it is built.
#include "app/FrameOperations.h"

class CTMateApp;

class CAppFrameOperations : public FrameOperations {
public:
    explicit CAppFrameOperations(CTMateApp& app) : m_app(app) {}

    bool AskSettingsPassword() override;
    void ShowAbout() override;
    bool AskSafetyCheck() override;
    bool IsSelectedRouteNew() override;
    void EditSafetyRemarks() override;

    // The data exchange and the re-initialisation (MainFrameDataExchange.cpp).
    bool OnDataExchange() override;
    void ReinitRouteData() override;

private:
    CTMateApp& m_app;
};
