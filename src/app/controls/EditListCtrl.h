#pragma once
// A report list whose count cells can be typed into in place: a tap on an
// editable cell of the focused row opens a CCellEdit laid over the cell, and
// the committed text goes to the owning screen (CEditListHost), which checks
// and stores it. The editable columns are 2, and 3 and 4 while the host
// allows abuse and loss.
#include "app/controls/KeyHook.h"

#include <QTreeWidget>

class CCellEdit;
class CEditListHost;

class CEditListCtrl : public QTreeWidget, public KeyHook {
    Q_OBJECT
public:
    explicit CEditListCtrl(QWidget* parent = nullptr);

    // Enter, Left and Right in the list, or in its cell editor when the
    // editor leaves them, do nothing: the screen's Enter and the frame's
    // arrows (Back and Next) never see them.
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

    void SetHost(CEditListHost* host) { m_host = host; }
    CEditListHost* GetHost() const { return m_host; }

    // The row under the point (viewport coordinates) and, through column,
    // its column; -1 when none. A point on the border between two columns
    // belongs to the left one.
    int HitTestCell(const QPoint& point, int* column) const;
    // Opens an editor over the cell and returns it; null when the row does
    // not exist or the column is missing or 4 pixels wide or less.
    CCellEdit* EditCell(int row, int column);
    // The cell of the last editor opened; the screen sets the row when its
    // selection moves.
    int GetEditedRow() const { return m_editedRow; }
    int GetEditedColumn() const { return m_editedColumn; }
    void SetEditedRow(int row) { m_editedRow = row; }
    // The editor open now, or null.
    CCellEdit* GetCellEditor() const;

    // Rows from the top visible row to the last fully visible one.
    int TopVisibleRow() const;
    int RowsPerPage() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The second tap of a double tap is a tap of its own, as every stylus
    // down is on the hand-held: on the focused row it opens the editor.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool MayEdit(int column) const;
    QRect CellRect(int row, int column);

    CEditListHost* m_host = nullptr;
    int m_editedRow = 0;
    int m_editedColumn = 0;
};
