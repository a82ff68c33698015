#pragma once
// The font layer over a colour control: an own font, built from a given
// font or from the control's current one with style bits set or cleared
// and a new height, applied when the control's window is created.
#include "app/controls/ColorValue.h"
#include "app/controls/ControlStyles.h"

#include <QFont>
#include <QWidget>

#include <optional>

template <class Base>
class CFontControl : public Base {
public:
    // Style bits of the set and clear masks.
    static constexpr unsigned kBold = 1;
    static constexpr unsigned kItalic = 2;
    static constexpr unsigned kUnderline = 4;
    static constexpr unsigned kStrikeOut = 8;

    explicit CFontControl(QWidget* parent = nullptr) : Base(parent) {}

    // Builds the own font (see the masks) and hands it to the window.
    void ApplyFont(bool redraw)
    {
        if (m_setMask == 0 && m_clearMask == 0 && m_height == 0) {
            if (!m_font)
                return;
        } else {
            QFont description = m_font ? *m_font : this->font();
            ApplyMasks(description);
            m_font = description;
        }
        this->setFont(*m_font);
        if (redraw)
            this->update();
    }

    // A copy of the font's description becomes the own font; the caller
    // keeps its font.
    void SetFontFrom(const QFont& font, bool redraw)
    {
        m_font = font;
        if (this->IsWindowCreated())
            ApplyFont(redraw);
    }

    // Bits set by the set mask, cleared by the clear mask (which wins), and a
    // cell height in pixels (0 keeps the font's height), used by the next
    // ApplyFont.
    void SetFontStyle(unsigned setMask, unsigned clearMask, int height)
    {
        m_setMask = setMask;
        m_clearMask = clearMask;
        m_height = height;
    }

    const std::optional<QFont>& GetOwnFont() const { return m_font; }

protected:
    // The font first, then the colour layer (which may start blinking).
    void OnWindowCreated() override
    {
        ApplyFont(false);
        Base::OnWindowCreated();
    }

private:
    void ApplyMasks(QFont& font) const
    {
        if (m_setMask & kBold)
            font.setWeight(QFont::Bold);
        if (m_setMask & kItalic)
            font.setItalic(true);
        if (m_setMask & kUnderline)
            font.setUnderline(true);
        if (m_setMask & kStrikeOut)
            font.setStrikeOut(true);
        if (m_clearMask & kBold)
            font.setWeight(QFont::Normal);
        if (m_clearMask & kItalic)
            font.setItalic(false);
        if (m_clearMask & kUnderline)
            font.setUnderline(false);
        if (m_clearMask & kStrikeOut)
            font.setStrikeOut(false);
        if (m_height != 0)
            SetCellHeight(font, m_height);
    }

    std::optional<QFont> m_font;
    unsigned m_setMask = 0;
    unsigned m_clearMask = 0;
    int m_height = 0;
};
