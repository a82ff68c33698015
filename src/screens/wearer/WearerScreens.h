#pragma once
// The wearer, garment and soil screens, registered at start-up.

class ViewRegistry;

// Registers every built screen of this folder.
void RegisterWearerScreens(ViewRegistry& views);
