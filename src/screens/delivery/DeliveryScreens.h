#pragma once
// The delivery, invoicing and settlement screens, registered at start-up.

class ViewRegistry;

// Registers every built screen of the delivery and invoice roads.
void RegisterDeliveryScreens(ViewRegistry& views);
