#pragma once
// The customer account and service screens, registered at start-up.

class ViewRegistry;

// Registers every built screen of the account and service roads, and the
// order entry dialog.
void RegisterAccountScreens(ViewRegistry& views);
