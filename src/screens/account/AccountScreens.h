#pragma once
// The customer account and service screens, registered at start-up.

class ViewRegistry;

// Registers every built screen of this folder.
void RegisterAccountScreens(ViewRegistry& views);
