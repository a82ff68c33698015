/*
 * Shows a list of words over two buttons and remembers a pointer to the word of the current row.
 * DoModal fills and places the controls through InitDialog, then runs the dialog. Clicks, double
 * clicks and arrow keys all end in ChooseRow, which turns a row into a pointer by using the row as
 * the index into m_pWords. The strings behind those pointers must therefore outlive the dialog and
 * any call of GetChosenWord.
 */
#include "screens/account/SpeedWordsContactDlg.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>

CSpeedWordsContactDlg::CSpeedWordsContactDlg(QWidget* parent, const std::string& title,
                                             const std::string& okCaption, const std::string& cancelCaption,
                                             std::vector<const std::string*> words)
    : CDialogBase(parent),
      m_strTitle(title),
      m_strOkCaption(okCaption),
      m_strCancelCaption(cancelCaption),
      m_pWords(std::move(words))
{
    setObjectName(QStringLiteral("CSpeedWordsContactDlg"));
    m_title = AddTemplateControl<CFontStatic>(this, kTitleId, 0, 0, 160, 12);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_title);
    m_listWords = AddTemplateControl<QListWidget>(this, kListId, 1, 13, 158, 120);
    m_listWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listWords->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_btnOk = AddTemplateControl<QPushButton>(this, IDOK, 33, 140, 43, 15);
    m_btnCancel = AddTemplateControl<QPushButton>(this, IDCANCEL, 83, 140, 43, 15);
    connect(m_btnOk, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
    // Arrow keys move the current row in HandleKey, and this signal carries the move on to
    // ChooseRow.
    connect(m_listWords, &QListWidget::currentRowChanged, this, [this](int row) { ChooseRow(row); });
    connect(m_listWords, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ChooseRow(m_listWords->row(item)); });
    // The filter sits on the list as well as on the dialog, because a focused list would otherwise
    // handle the arrow keys itself.
    m_listWords->installEventFilter(this);
    installEventFilter(this);
}

// A row is chosen as soon as the list is filled, and cancelling does not clear it, so the caller
// has to go by the returned value before it uses GetChosenWord.
int CSpeedWordsContactDlg::DoModal()
{
    InitDialog();
    DialogInfo info;
    info.kind = DialogKind::Form;
    info.key = "lblSpeedWords";
    info.caption = m_strTitle;
    return DialogSeam::Run(*this, info);
}

// The whole screen below the title: the list over the two buttons.
void CSpeedWordsContactDlg::InitDialog()
{
    const int w = kScreenWidth;
    const int h = kScreenHeight;
    resize(w, h - 26);
    m_title->setGeometry(0, 0, w, 20);
    // The list ends above the buttons: with a screen height of 320 it runs from 21 to 226, and the
    // buttons from 235 to 260.
    m_listWords->setGeometry(1, 21, w - 2, h - 115);
    m_btnOk->setGeometry(50, h - 85, 65, 25);
    m_btnCancel->setGeometry(w - 115, h - 85, 65, 25);
    m_title->setText(Q(m_strTitle));
    m_btnOk->setText(Q(m_strOkCaption));
    m_btnCancel->setText(Q(m_strCancelCaption));
    setWindowTitle(Q(m_strTitle));
    m_listWords->clear();
    // Rows are added in the order of m_pWords and must stay in it, since ChooseRow uses the row
    // number as index.
    for (const std::string* word : m_pWords)
        m_listWords->addItem(Q(*word));
    PlaceOnScreen(*this, QRect(0, 26, w, h - 26));
    m_listWords->setFocus();
    if (!m_pWords.empty())
        m_listWords->setCurrentRow(0);
    // Called directly, so the choice does not depend on a change signal. For an empty list the
    // current row is -1 and no word is chosen.
    ChooseRow(m_listWords->currentRow());
}

void CSpeedWordsContactDlg::ChooseRow(int row)
{
    // A row of -1 (no current row) leaves the earlier choice alone; it is tested before the cast,
    // which would turn it into a huge index.
    if (row >= 0 && static_cast<std::size_t>(row) < m_pWords.size())
        m_pChosen = m_pWords[static_cast<std::size_t>(row)];
}

bool CSpeedWordsContactDlg::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        m_listWords->setFocus();
        const int count = m_listWords->count();
        if (count == 0)
            return true;
        const int row = m_listWords->currentRow() + (key == Qt::Key_Up ? -1 : 1);
        // The row stops at both ends: in a list of three, Down on row 2 gives 3 and is held at 2,
        // and Up on row 0 gives -1 and is held at 0.
        m_listWords->setCurrentRow(std::clamp(row, 0, count - 1));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(IDOK);
        return true;
    case Qt::Key_Escape:
        done(IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool CSpeedWordsContactDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key's handling here, so neither the list nor QDialog acts on it a
    // second time.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}
