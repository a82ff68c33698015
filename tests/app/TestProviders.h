#pragma once
// Installs a test object in the frame for every provider interface it
// implements, so one stub can answer every frame operation a test sees.
#include "app/DeliveryProvider.h"
#include "app/ExchangeProvider.h"
#include "app/InvoiceProvider.h"
#include "app/MainFrame.h"
#include "app/ProgramProvider.h"
#include "app/RouteChoiceProvider.h"
#include "app/WearerProvider.h"

#include <memory>
#include <type_traits>

template <class T>
void InstallTestProviders(CMainFrame& frame, const std::shared_ptr<T>& operations)
{
    FrameProviders& providers = frame.Providers();
    if constexpr (std::is_base_of_v<ProgramProvider, T>)
        providers.Install<ProgramProvider>(operations);
    if constexpr (std::is_base_of_v<ExchangeProvider, T>)
        providers.Install<ExchangeProvider>(operations);
    if constexpr (std::is_base_of_v<RouteChoiceProvider, T>)
        providers.Install<RouteChoiceProvider>(operations);
    if constexpr (std::is_base_of_v<DeliveryProvider, T>)
        providers.Install<DeliveryProvider>(operations);
    if constexpr (std::is_base_of_v<InvoiceProvider, T>)
        providers.Install<InvoiceProvider>(operations);
    if constexpr (std::is_base_of_v<WearerProvider, T>)
        providers.Install<WearerProvider>(operations);
}
