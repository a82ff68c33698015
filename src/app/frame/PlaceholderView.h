#pragma once
// Stands in for a screen that is not built yet: it shows the screen's title
// and a Back button, and refuses every operation the frame asks of it, so
// each command can already be switched to and from.
//
// In walk-through mode (the program while screens are missing) it answers
// every check with yes instead, so that the driver's way through the
// screens can be followed.
#include "app/frame/ScreenClass.h"
#include "app/frame/ScreenView.h"

class CPlaceholderView : public CScreenView {
public:
    CPlaceholderView(CTMateDoc& doc, CMainFrame& frame, ScreenClass cls, QWidget* parent = nullptr);

    ScreenClass GetScreenClass() const { return cls_; }

    static void SetWalkThrough(bool on);

protected:
    bool IsWalkThrough() const override;

private:
    ScreenClass cls_;
};
