#pragma once
// Installs a test object in the frame for every provider interface it
// implements, so one stub can answer every frame operation a test sees.
#include "app/frame/DeliveryProvider.h"
#include "app/frame/ExchangeProvider.h"
#include "app/frame/InvoiceProvider.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ProgramProvider.h"
#include "app/frame/RouteChoiceProvider.h"
#include "app/frame/WearerProvider.h"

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
