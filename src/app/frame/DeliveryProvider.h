#pragma once
// The frame operations of a stop's deliveries.
#include <string>

class DeliveryProvider {
public:
    virtual ~DeliveryProvider() = default;
    // 32918 (department selection) or 32808 (the only consumption point is
    // made current).
    virtual int ChooseDeliveryScreen() { return 32918; }
    // Writes the delivery-point scan transaction of the current stop; false
    // when it was not written.
    virtual bool WriteLocationScanTransaction(const std::string& /*location*/, const std::string& /*scanTime*/,
                                              const std::string& /*scanFlag*/)
    {
        return true;
    }
};
