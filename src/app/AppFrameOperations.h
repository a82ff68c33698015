#pragma once
// The frame operations of the start and settings screens (the settings
// password and the About box) and of the route choice. Everything else
// keeps the refusing default until the code behind it is built.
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

private:
    CTMateApp& m_app;
};
