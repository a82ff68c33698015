/*
 * Passes the delivery calls of the provider on to the main frame with arguments and results
 * unchanged, keeping no state beyond the frame it uses.
 */
#include "app/providers/AppDeliveryProvider.h"

#include "app/frame/MainFrame.h"

int CAppDeliveryProvider::ChooseDeliveryScreen()
{
    return m_frame.ChooseDeliveryScreen();
}

bool CAppDeliveryProvider::WriteLocationScanTransaction(const std::string& location, const std::string& scanTime,
                                                        const std::string& scanFlag)
{
    return m_frame.WriteLocationScanTransaction(location, scanTime, scanFlag);
}
