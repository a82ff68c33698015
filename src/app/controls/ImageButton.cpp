/*
 * Paints a button from a look number, which mouse and focus events change through SetLook, and
 * from icons kept per look. PlanPaint turns the look, focus and press into an icon, a caption
 * colour and offsets, and paintEvent draws that plan over the background. The icon in m_current is
 * painted as it stands, while the selected and disabled ones go through Drawn, which renders a
 * postponed picture on first use. EnableButton switches m_current between the stored normal and
 * disabled icons.
 */
#include "app/controls/ImageButton.h"

#include "app/controls/ButtonIcons.h"
#include "app/controls/ButtonPictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {
constexpr int kIconSize = 38;
constexpr qsizetype kMaxFaceName = 31;

QColor CaptionColor(ColorValue value)
{
    // A value that resolves to no colour falls back to white.
    return ResolveColor(value).value_or(QColor(Qt::white));
}
}  // namespace

CImageButton::CImageButton(QWidget* parent) : QPushButton(parent)
{
    // Moves must arrive without a button held, so that a mere hover can trigger the first-move
    // reset in mouseMoveEvent.
    setMouseTracking(true);
}

CImageButton::Icon CImageButton::Load(int id, int width, int height)
{
    return Icon{id, LoadButtonIcon(id, QSize(width, height)), QSize()};
}

// Rendering a themed picture costs a vector drawing: looks that the first
// screen does not show are drawn when first shown.
CImageButton::Icon CImageButton::LoadLater(int id, int width, int height)
{
    return Icon{id, QPixmap(), QSize(width, height)};
}

const CImageButton::Icon& CImageButton::Drawn(Icon& icon)
{
    if (icon.pending.isValid()) {
        icon.pixmap = LoadButtonIcon(icon.id, icon.pending);
        // An invalid size marks the picture as drawn, so later calls return the kept pixmap.
        icon.pending = QSize();
    }
    return icon;
}

void CImageButton::LoadImages(int normalId, int selectedId, int disabledId)
{
    LoadImagesSized(normalId, selectedId, disabledId, kIconSize, kIconSize);
}

void CImageButton::LoadImagesSized(int normalId, int selectedId, int disabledId, int width, int height)
{
    m_normal = Load(normalId, width, height);
    m_selected = LoadLater(selectedId, width, height);
    m_disabled = LoadLater(disabledId, width, height);
    // A copy, so LoadImage can replace the shown icon while m_normal keeps the one
    // EnableButton(true) brings back.
    m_current = m_normal;
    NameFromCaptionTable();
    update();
}

// A button that draws no words still tells what it does: its caption from
// the table as tool tip and accessible name.
void CImageButton::NameFromCaptionTable()
{
    if (!text().isEmpty() || !toolTip().isEmpty())
        return;
    bool isId = false;
    // The number follows the first letter of the object name: "c1005" gives 1005. Names without
    // the c or with other characters after it get no caption.
    const int controlId = objectName().mid(1).toInt(&isId);
    if (!objectName().startsWith(QLatin1Char('c')) || !isId)
        return;
    const QString caption = QString::fromStdString(ButtonCaption(controlId));
    if (caption.isEmpty())
        return;
    setToolTip(caption);
    setAccessibleName(caption);
}

void CImageButton::LoadImage(int id, int width, int height)
{
    m_current = Load(id, width, height);
    update();
}

void CImageButton::LoadNormalAndSelectedImages(int normalId, int selectedId, int width, int height)
{
    m_current = Load(normalId, width, height);
    m_selected = LoadLater(selectedId, width, height);
    update();
}

void CImageButton::SetIcons(Icon current, Icon selected)
{
    // The current icon is painted without a call to Drawn, so it has to come with its pixmap; one
    // with only a pending size would show no picture.
    m_current = std::move(current);
    m_selected = std::move(selected);
    update();
}

void CImageButton::EnableButton(bool enable)
{
    // The disabled icon is drawn before it is copied, as m_current is never rendered later.
    m_current = enable ? m_normal : Drawn(m_disabled);
    setEnabled(enable);
    update();
}

void CImageButton::SetNormalState()
{
    SetLook(kNormal);
}

void CImageButton::SetSelectedState()
{
    SetLook(kSelected);
}

void CImageButton::SetCaptionColors(ColorValue normal, ColorValue selectedAndPressed)
{
    m_normalCaption = normal;
    m_selectedCaption = selectedAndPressed;
    update();
}

void CImageButton::SetCaptionFont(const std::string& faceName)
{
    QFont font(QString::fromStdString(faceName).left(kMaxFaceName));
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    m_captionFont = font;
}

void CImageButton::SetBackgroundBitmap(int bitmapId)
{
    m_background = LoadButtonBitmap(bitmapId);
}

CImageButton::PaintPlan CImageButton::PlanPaint(bool focused, bool pressed) const
{
    PaintPlan plan;
    switch (m_look) {
    case kNormal:
        plan.icon = m_current;
        plan.captionColor = CaptionColor(m_normalCaption);
        break;
    case kSelected:
        plan.icon = Drawn(m_selected);
        plan.captionColor = CaptionColor(m_selectedCaption);
        break;
    case kPressed:
        plan.captionColor = CaptionColor(m_selectedCaption);
        if (!focused) {
            // Without the focus a pressed button keeps its current icon and takes only the
            // selected caption colour.
            plan.icon = m_current;
        } else {
            plan.icon = Drawn(m_selected);
            if (pressed) {
                // Icon and caption move together by one pixel right and down, so the button seems
                // to sink.
                plan.iconAt = QPoint(1, 1);
                plan.captionShift = QPoint(1, 1);
            }
        }
        break;
    default:
        break;
    }
    return plan;
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_captionFont)
        painter.setFont(*m_captionFont);
    m_pressed = isDown();
    // The bitmap is in the parent's coordinates: the part at the button's own place is copied, so
    // it lines up with the same picture behind the button.
    if (!m_background.isNull() && parentWidget())
        painter.drawPixmap(QPoint(0, 0), m_background, QRect(geometry().topLeft(), rect().size()));
    if (m_look < kNormal || m_look > kPressed)
        return;
    const PaintPlan plan = PlanPaint(hasFocus(), m_pressed);
    // A missing picture skips only the icon; the caption below is drawn all the same.
    if (!plan.icon.pixmap.isNull())
        painter.drawPixmap(plan.iconAt, LookOfState(plan.icon.pixmap));
    painter.setPen(plan.captionColor);
    painter.drawText(rect().translated(plan.captionShift), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                     text());
}

// A disabled button looks greyed whichever icon its screen gave it for the
// disabled look, so it never reads as just another colour.
QPixmap CImageButton::LookOfState(const QPixmap& icon) const
{
    if (isEnabled())
        return icon;
    QStyleOption option;
    option.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, icon, &option);
}

void CImageButton::mousePressEvent(QMouseEvent* event)
{
    SetLook(kPressed);
    QPushButton::mousePressEvent(event);
}

void CImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The look is reset before the base class emits clicked, so a look that a click handler sets,
    // such as the selected one, stays.
    SetLook(kNormal);
    QPushButton::mouseReleaseEvent(event);
}

// A quick second tap counts as a second press.
void CImageButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press is made at the button's corner, whatever the tapped point, and carries no keyboard
    // modifiers.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), mapToGlobal(QPointF(0, 0)), event->button(),
                      event->buttons(), Qt::NoModifier);
    mousePressEvent(&press);
}

void CImageButton::mouseMoveEvent(QMouseEvent* event)
{
    // Runs once in the button's life; later moves leave the look alone.
    if (m_firstMove) {
        m_firstMove = false;
        SetLook(kNormal);
    }
    QPushButton::mouseMoveEvent(event);
}

void CImageButton::focusOutEvent(QFocusEvent* event)
{
    SetLook(kNormal);
    QPushButton::focusOutEvent(event);
}

void CImageButton::SetLook(int look)
{
    m_look = look;
    update();
}
