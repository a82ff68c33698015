#pragma once
// Our stand-in for the hand-held's soft keyboard (the input panel). It keeps
// whether the panel is up, asks the platform's input method to follow, and
// tells its listeners when the state changes, so that the shown screen can
// shrink above it (ScreenLayout::FitViewToInputPanel). UI thread only.
#include <QObject>
#include <QRect>
#include <QSize>

class InputPanel : public QObject {
    Q_OBJECT
public:
    // Height of the panel in the 240 x 320 layout.
    static constexpr int kPanelHeight = 80;

    static InputPanel& Instance();

    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }
    // The part of the screen that the panel leaves visible.
    QRect VisibleDesktop(QSize screen) const;

signals:
    void Changed(bool shown);

private:
    InputPanel() = default;
    void SetShown(bool shown);

    bool m_shown = false;
};
