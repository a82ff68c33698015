#pragma once
// The customer account and service screens, registered at start-up.

class ViewRegistry;

// Registers every built screen of the stop's account information.
void RegisterAccountScreens(ViewRegistry& views);
