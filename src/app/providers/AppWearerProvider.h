#pragma once
// The wearer and service operations of the program
// (MainFrameWearerActions.cpp).
#include "app/frame/WearerProvider.h"

class CMainFrame;

class CAppWearerProvider : public WearerProvider {
public:
    explicit CAppWearerProvider(CMainFrame& frame) : m_frame(frame) {}
    bool CommitPendingInventory() override;
    int AskAddAnotherProduct() override;
    void ResetWearerSelection() override;
    void ConfirmDeleteFlatGood() override;

private:
    CMainFrame& m_frame;
};
