#pragma once
// The in-place editor of a count cell: digits only, at most five. Enter, Up,
// Down and losing the focus commit; Escape closes it without committing. A
// text is handed to the list's screen once: committing the same text again
// (Enter, then the focus loss that Enter causes) does nothing more. An empty
// text or "0" over a cell that showed "" or "0" is no change and only marks
// the cell edit as accepted. The editor deletes itself once it is closed.
#include "app/controls/KeyHook.h"

#include <QLineEdit>

#include <optional>
#include <string>

class CEditListCtrl;

class CCellEdit : public QLineEdit, public KeyHook {
    Q_OBJECT
public:
    static constexpr int kControlId = 272;
    static constexpr int kMaxLength = 5;

    CCellEdit(CEditListCtrl& list, int row, int column, const QString& startText);

    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }
    bool IsCancelled() const { return m_cancelled; }
    // Hands the current text to the screen (see above).
    void Commit();
    // The editor's own keys (Enter, Up, Down, Escape), which it takes
    // before the screen and the frame see them; false for another key.
    bool HandleKey(int key);
    // Also keeps Delete and the keys with Ctrl held to itself.
    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void WidenToText();
    void Close();

    CEditListCtrl& m_list;
    int m_row;
    int m_column;
    QString m_startText;
    bool m_cancelled = false;
    bool m_closing = false;
    std::optional<QString> m_committed;
};
