#pragma once
// The route-day screens and the frame operations they serve, registered at
// start-up.

class CMainFrame;
class CTMateDoc;
class ViewRegistry;

// Registers every built screen of the route workflow, and installs the
// route choice's provider in the frame.
void RegisterRouteScreens(ViewRegistry& views);
void InstallRouteProviders(CTMateDoc& doc, CMainFrame& frame);
