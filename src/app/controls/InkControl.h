#pragma once
// The signature pad: the customer draws with a finger, stylus or mouse; the
// strokes can be cleared, the pad tells whether anything was drawn since it
// was created or last cleared, and the drawing is saved as a BMP file.
#include <QPointF>
#include <QPolygonF>
#include <QWidget>

#include <string>
#include <vector>

class CInkControl : public QWidget {
public:
    explicit CInkControl(QWidget* parent = nullptr);

    // Erases the drawing; the pad is no longer modified.
    void Clear();
    bool GetModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // Writes the drawing (black on white, the pad's size) as a BMP file at
    // the device path through the safe write. True only when the file is
    // there afterwards and not empty.
    bool SaveImage(const std::string& path) const;
    // The drawing as BMP bytes.
    std::string ImageBytes() const;

    // Draws one stroke through the points with the pad's own mouse
    // handling, as a finger would (test scripts).
    void SimulateStroke(const std::vector<QPoint>& points);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BeginStroke(QPointF point);
    void ExtendStroke(QPointF point);
    void EndStroke();
    void DrawStrokes(QPainter& painter) const;

    std::vector<QPolygonF> m_strokes;
    bool m_bDrawing = false;
    bool m_bModified = false;
};
