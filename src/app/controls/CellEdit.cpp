#include "app/controls/CellEdit.h"

#include "app/controls/EditListCtrl.h"
#include "app/controls/EditListHost.h"
#include "app/controls/TypeOver.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

bool IsNoCount(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0");
}

}  // namespace

CCellEdit::CCellEdit(CEditListCtrl& list, int row, int column, const QString& startText)
    : QLineEdit(list.viewport()), m_list(list), m_row(row), m_column(column), m_startText(startText)
{
    setObjectName(QStringLiteral("c%1").arg(kControlId));
    setFrame(true);
    setMaxLength(kMaxLength);
    // Digits only; a pasted text with anything else is refused whole.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    setFont(list.font());
    setText(startText);
    // The cell's count is typed over, however the editor was opened and
    // wherever a second tap of the driver's lands on it.
    TypeOver::Attach(*this);
    if (CEditListHost* host = list.GetHost())
        host->OnCellEditorOpened();
}

void CCellEdit::Commit()
{
    const QString text = this->text();
    if (m_committed && *m_committed == text)
        return;
    m_committed = text;
    CEditListHost* host = m_list.GetHost();
    if (!host)
        return;
    if (IsNoCount(m_startText) && IsNoCount(text)) {
        host->CellEditAccepted() = true;
        return;
    }
    if (m_row >= m_list.topLevelItemCount())
        return;
    const int lastFull = m_list.TopVisibleRow() + m_list.RowsPerPage() - 1;
    if (m_row > lastFull) {
        const int show = std::min(m_row + m_list.RowsPerPage() - 1, m_list.topLevelItemCount() - 1);
        m_list.scrollToItem(m_list.topLevelItem(show));
    }
    host->ApplyCellEdit(text.toStdString());
}

bool CCellEdit::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Commit();
        Close();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        Commit();
        return true;
    case Qt::Key_Escape:
        m_cancelled = true;
        Close();
        return true;
    default:
        return false;
    }
}

bool CCellEdit::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    if (HandleKey(key.key()))
        return true;
    // Delete and every key with Ctrl held act in the editor alone (Ctrl+Left
    // moves the caret): the list, the screen and the frame never see them.
    if (key.key() == Qt::Key_Delete || key.modifiers().testFlag(Qt::ControlModifier)) {
        keyPressEvent(&key);
        return true;
    }
    return false;
}

void CCellEdit::keyPressEvent(QKeyEvent* event)
{
    if (HandleKey(event->key())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    WidenToText();
}

void CCellEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A box that the screen shows while the value is checked takes the
    // focus for a moment; the editor stays for it.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!m_cancelled)
        Commit();
    Close();
}

void CCellEdit::Close()
{
    if (m_closing)
        return;
    m_closing = true;
    // Only an editor that has the focus hands it back: an editor that the
    // screen opened again on the same cell keeps it.
    if (hasFocus())
        m_list.setFocus();
    hide();
    deleteLater();
}

void CCellEdit::WidenToText()
{
    const int wanted = QFontMetrics(font()).horizontalAdvance(text()) + 5;
    if (wanted <= width())
        return;
    const int right = m_list.viewport()->rect().right();
    setFixedWidth(std::min(wanted, right - x() + 1));
}
