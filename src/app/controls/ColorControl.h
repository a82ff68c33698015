#pragma once
// The colour layer shared by the static, edit and button controls: own text
// and background colours, and optional blinking between two colour sets on
// a 1000 ms timer (id 1). Colours are handed to the widget's palette; a
// control with neither colour set keeps the platform's default look.
//
// The control's window counts as existing once Qt has created it (the
// widget was shown): blinking starts then, or at SetBlink afterwards.
#include "app/controls/ColorValue.h"

#include <QPalette>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

#include <array>

template <class Base>
class CColorControl : public Base {
public:
    static constexpr unsigned kBlinkTimerId = 1;
    static constexpr int kBlinkText = 1;
    static constexpr int kBlinkBackground = 2;

    explicit CColorControl(ControlKind kind, QWidget* parent = nullptr) : Base(parent), m_kind(kind)
    {
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(m_timerId); });
    }

    void SetTextColor(ColorValue color)
    {
        m_textColor = color;
        Repaint();
    }
    void SetBkColor(ColorValue color)
    {
        m_bkColor = color;
        Repaint();
    }
    // Stored only; the next blink phase shows them.
    void SetBlinkTextColors(ColorValue phase0, ColorValue phase1) { m_blinkTextColors = {phase0, phase1}; }

    // Bit 1 switches text blinking on, bit 2 background blinking; blinking is
    // never switched off. A non-zero interval replaces the interval and stops
    // a running timer, which then starts again at the new interval.
    void SetBlink(int flags, int intervalMs)
    {
        if (flags & kBlinkText)
            m_blinkText = true;
        if (flags & kBlinkBackground)
            m_blinkBk = true;
        if (intervalMs != 0) {
            m_blinkInterval = intervalMs;
            if (m_timerId != 0)
                KillBlinkTimer();
        }
        if (IsWindowCreated())
            StartBlinkTimer();
    }

    void StartBlinkTimer()
    {
        if (m_timerId != 0 || !(m_blinkText || m_blinkBk))
            return;
        m_timer.start(m_blinkInterval);
        m_timerId = kBlinkTimerId;
    }

    // The timer's tick; tests call it directly instead of waiting.
    void OnTimer(unsigned timerId)
    {
        if (timerId != m_timerId || timerId == 0 || !(m_blinkText || m_blinkBk))
            return;
        m_phase = 1 - m_phase;
        Repaint();
    }

    // What the control answers when it is painted now.
    ColorAnswer ColorRequest() const
    {
        const ColorValue text = m_blinkText ? m_blinkTextColors[m_phase] : m_textColor;
        const ColorValue back = m_blinkBk ? m_blinkBkColors[m_phase] : m_bkColor;
        return AnswerColorRequest(text, back, m_kind);
    }

    unsigned GetBlinkTimerId() const { return m_timerId; }
    int GetBlinkPhase() const { return m_phase; }
    int GetBlinkInterval() const { return m_blinkInterval; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    bool IsWindowCreated() const { return this->testAttribute(Qt::WA_WState_Created); }

protected:
    // The control's window has just been created: blinking may start.
    virtual void OnWindowCreated() { StartBlinkTimer(); }

    void showEvent(QShowEvent* event) override
    {
        if (!m_createdSeen) {
            m_createdSeen = true;
            OnWindowCreated();
        }
        Base::showEvent(event);
    }

private:
    void KillBlinkTimer()
    {
        m_timer.stop();
        m_timerId = 0;
        m_phase = 0;
    }

    void Repaint()
    {
        const ColorAnswer answer = ColorRequest();
        if (!answer.brush) {
            this->setAutoFillBackground(false);
            this->setPalette(QPalette());
        } else {
            QPalette palette = this->palette();
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, answer.text);
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
                palette.setColor(role, answer.background);
            this->setPalette(palette);
            this->setAutoFillBackground(true);
        }
        this->update();
    }

    ControlKind m_kind;
    QTimer m_timer;
    bool m_createdSeen = false;
    unsigned m_timerId = 0;
    int m_phase = 0;
    int m_blinkInterval = 1000;
    bool m_blinkText = false;
    bool m_blinkBk = false;
    ColorValue m_textColor = kColorNotSet;
    std::array<ColorValue, 2> m_blinkTextColors{kColorNotSet, kColorNotSet};
    ColorValue m_bkColor = kColorNotSet;
    std::array<ColorValue, 2> m_blinkBkColors{kColorNotSet, kColorNotSet};
};
