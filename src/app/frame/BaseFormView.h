#pragma once
// An empty form view: a title strip, a placeholder text and a disabled
// button at the bottom. No command opens it; it is the pattern a new screen
// starts from.
#include "app/frame/ScreenOperations.h"

#include <QWidget>

class CBaseFormView : public QWidget, public ScreenOperations {
public:
    explicit CBaseFormView(QWidget* parent = nullptr);
};
