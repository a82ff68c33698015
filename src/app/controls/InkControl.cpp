/*
 * Collects pen strokes from mouse or touch and draws them on a white area, on the screen or into a
 * BMP. Both inputs end in BeginStroke, ExtendStroke and EndStroke, which fill m_strokes, and
 * DrawStrokes renders that list for paintEvent and ImageBytes alike. The picture therefore has the
 * strokes as shown, at the widget's present size, but not the grey frame.
 */
#include "app/controls/InkControl.h"

#include "platform/DeviceFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

namespace {
constexpr int kPenWidth = 2;
}  // namespace

CInkControl::CInkControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
}

void CInkControl::Clear()
{
    m_strokes.clear();
    // Cleared along with the strokes: ExtendStroke appends to the last stroke while this is set,
    // and the list is now empty.
    m_bDrawing = false;
    m_bModified = false;
    update();
}

std::string CInkControl::ImageBytes() const
{
    // An image without area cannot be saved, so an empty widget gives a single white pixel.
    const QSize area = size().isEmpty() ? QSize(1, 1) : size();
    QImage image(area, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        DrawStrokes(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes.toStdString();
}

bool CInkControl::SaveImage(const std::string& path) const
{
    const std::string bytes = ImageBytes();
    if (bytes.empty() || !DeviceFile::Write(path, bytes))
        return false;
    // Later steps only look for the file: make sure it is really there.
    const auto written = DeviceFile::ReadBytes(path);
    return written && !written->empty();
}

void CInkControl::SimulateStroke(const std::vector<QPoint>& points)
{
    if (points.empty())
        return;
    auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        // Sent directly, so each event is handled before the next. A single point gives a press
        // and a release, which leaves a dot.
        QCoreApplication::sendEvent(this, &event);
    };
    send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
    for (std::size_t i = 1; i < points.size(); ++i)
        send(QEvent::MouseMove, points[i], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
}

void CInkControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::gray);
    // One pixel less each way, as the outline would otherwise fall outside the right and bottom
    // edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    DrawStrokes(painter);
}

void CInkControl::DrawStrokes(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygonF& stroke : m_strokes) {
        // A line through one point would draw nothing, so a tap is drawn as a dot.
        if (stroke.size() == 1)
            painter.drawPoint(stroke.front());
        else
            painter.drawPolyline(stroke);
    }
}

void CInkControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        BeginStroke(event->position());
}

void CInkControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        ExtendStroke(event->position());
}

void CInkControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndStroke();
}

bool CInkControl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        // Only the first touch point is followed; further fingers add no strokes.
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return true;
        // Mapped from the screen position, which every touch event carries.
        const QPointF at = mapFromGlobal(touch->points().front().globalPosition());
        if (event->type() == QEvent::TouchBegin)
            BeginStroke(at);
        else
            ExtendStroke(at);
        if (event->type() == QEvent::TouchEnd)
            EndStroke();
        // Accepting the touch keeps its updates coming and stops Qt from also sending it as mouse
        // events, which would record the stroke twice.
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void CInkControl::BeginStroke(QPointF point)
{
    m_strokes.push_back(QPolygonF{point});
    m_bDrawing = true;
    // Set from the first point and kept after the stroke ends, until Clear.
    m_bModified = true;
    update();
}

void CInkControl::ExtendStroke(QPointF point)
{
    // Moves outside a stroke are dropped; while m_bDrawing is set, the list holds at least one
    // stroke.
    if (!m_bDrawing)
        return;
    m_strokes.back().append(point);
    update();
}

void CInkControl::EndStroke()
{
    m_bDrawing = false;
}
