#pragma once
// The big touch buttons of the screens: an icon at the top-left corner and
// the caption right-aligned beside it, with three looks (1 normal, 2 selected,
// 3 pressed while the stylus is down) and a disabled icon.
#include "app/controls/ColorValue.h"

#include <QPixmap>
#include <QPushButton>

#include <optional>
#include <string>

class CImageButton : public QPushButton {
public:
    static constexpr int kNormal = 1;
    static constexpr int kSelected = 2;
    static constexpr int kPressed = 3;

    // A loaded icon and the resource id it came from (0: none). A valid
    // `pending` size means the picture is not drawn yet: it is drawn at that
    // size the first time its look is needed.
    struct Icon {
        int id = 0;
        QPixmap pixmap;
        QSize pending;
    };

    // What a paint draws in the present look.
    struct PaintPlan {
        Icon icon;             // none: neither icon nor caption is drawn
        QPoint iconAt;
        QColor captionColor;
        QPoint captionShift;
    };

    explicit CImageButton(QWidget* parent = nullptr);

    // Normal, selected and disabled icons at 38 x 38; the normal one shows.
    void LoadImages(int normalId, int selectedId, int disabledId);
    void LoadImagesSized(int normalId, int selectedId, int disabledId, int width, int height);
    // One icon that shows until the next EnableButton (the stored normal
    // icon stays).
    void LoadImage(int id, int width, int height);
    void LoadNormalAndSelectedImages(int normalId, int selectedId, int width, int height);
    void SetIcons(Icon current, Icon selected);

    // The normal or the disabled icon, with the window enabled to match.
    void EnableButton(bool enable);
    void SetNormalState();
    void SetSelectedState();
    int GetState() const { return m_look; }

    void SetCaptionColors(ColorValue normal, ColorValue selectedAndPressed);
    // Height 10, weight 600, the given face (at most 31 characters).
    void SetCaptionFont(const std::string& faceName);
    void SetBackgroundBitmap(int bitmapId);

    const Icon& GetCurrentIcon() const { return m_current; }
    PaintPlan PlanPaint(bool focused, bool pressed) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetLook(int look);
    void NameFromCaptionTable();
    QPixmap LookOfState(const QPixmap& icon) const;
    static Icon Load(int id, int width, int height);
    static Icon LoadLater(int id, int width, int height);
    static const Icon& Drawn(Icon& icon);

    std::optional<QFont> m_captionFont;
    bool m_pressed = false;
    // Drawn on first use (the pressed and disabled looks are seldom shown
    // at once), hence mutable for the const paint plan.
    Icon m_current;
    mutable Icon m_selected;
    Icon m_normal;
    Icon m_disabled;
    QPixmap m_background;
    int m_look = kNormal;
    ColorValue m_normalCaption = 0xFFFFFF;
    ColorValue m_selectedCaption = 0xFFFFFF;
    bool m_firstMove = true;
};
