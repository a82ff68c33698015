#pragma once
// The program's settings password, About box and navigation stop request.
#include "app/frame/ProgramProvider.h"

class CTMateApp;

class CAppProgramProvider : public ProgramProvider {
public:
    explicit CAppProgramProvider(CTMateApp& app) : m_app(app) {}
    bool AskSettingsPassword() override;
    void ShowAbout() override;
    void RequestEndNavigator(const std::string& localRequest, const std::string& remoteRequest) override;

private:
    CTMateApp& m_app;
};
