#pragma once
// The delivery operations of the program: the frame's delivery screen
// choice and its scan transaction.
#include "app/frame/DeliveryProvider.h"

class CMainFrame;

class CAppDeliveryProvider : public DeliveryProvider {
public:
    explicit CAppDeliveryProvider(CMainFrame& frame) : m_frame(frame) {}
    int ChooseDeliveryScreen() override;
    bool WriteLocationScanTransaction(const std::string& location, const std::string& scanTime,
                                      const std::string& scanFlag) override;

private:
    CMainFrame& m_frame;
};
