/*
 * Supplies what the screens have in common: title, command row, list columns, key handling and the
 * way a command leaves for the frame. A pressed row button with a command ends in SendCommand,
 * unless it has a press handler of its own. AddButtonRow records the row in row_, and the layout
 * methods read it back, so the row has to be added first. Keys pass through PreTranslateKey, which
 * acts only after a screen has stored an Escape handler, while eventFilter follows the focus of
 * the registered text fields.
 */
#include "app/frame/ScreenView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/SoftKeyBar.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/Log.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace {
// The template's command row: 24 x 26 dialog units a button, 25 apart.
constexpr int kRowButtonWidth = 24;
constexpr int kRowButtonHeight = 26;
constexpr int kRowButtonStep = 25;
}  // namespace

// Both references are kept as raw pointers, so the document and the frame must outlive the view.
CScreenView::CScreenView(CTMateDoc& doc, CMainFrame& frame, const char* name, QWidget* parent)
    : QWidget(parent), doc_(&doc), frame_(&frame)
{
    setObjectName(QString::fromLatin1(name));
}

CScreenView::~CScreenView() = default;

void CScreenView::InitialUpdate()
{
    // The flag goes up before OnFirstUpdate runs, so code called from there already sees
    // IsFirstUpdateDone() as true and a nested call returns at once.
    if (firstUpdateDone_)
        return;
    firstUpdateDone_ = true;
    OnFirstUpdate();
}

CLanguageMgr& CScreenView::Language() const
{
    return doc_->m_language;
}

std::string CScreenView::Translate(const std::string& key) const
{
    return doc_->m_language.Translate(key);
}

QString CScreenView::Q(const std::string& text)
{
    return QString::fromStdString(text);
}

void CScreenView::SendCommand(int command)
{
    frame_->SwitchView(command);
}

bool CScreenView::OffersCommand(int command)
{
    const int shown = frame_->m_nCurrentScreen;
    // m_nCurrentScreen indexes the two arrays below, so a value outside 0 to kCount - 1 is
    // answered here, without a refusal.
    if (shown < 0 || shown >= screen::kCount)
        return true;
    const auto& items = doc_->m_pActionItems[static_cast<std::size_t>(shown)];
    const int inMenu = doc_->m_nActionCount[static_cast<std::size_t>(shown)];
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].command != command)
            continue;
        // Entries from index inMenu on have a button but no menu line. With inMenu 3, a match at
        // index 3 is answered by its own enabled flag, while one at index 2 must be found in the
        // Actions menu and be enabled in the frame.
        if (static_cast<int>(i) >= inMenu)
            return items[i].enabled;
        return FindMenuCommand(frame_->GetActionsMenu(), command) != nullptr && frame_->IsCommandEnabled(command);
    }
    return true;
}

bool CScreenView::IsShown() const
{
    return frame_->GetActiveView() == this;
}

CFontStatic* CScreenView::AddTitle(int width, int height)
{
    title_ = AddTemplateControl<CFontStatic>(this, 1007, 0, 0, width, height);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    StyleTitle(*title_);
    return title_;
}

void CScreenView::SetTitle(const std::string& text)
{
    if (title_)
        title_->setText(Q(text));
}

void CScreenView::AddButtonRow(int top, int formWidth, std::initializer_list<RowButton> buttons)
{
    // Three buttons stand at 1, 26 and 51, and the strip then starts at 76; in a form 135 wide it
    // gets 59 units.
    int left = 1;
    for (const RowButton& wanted : buttons) {
        auto* button = AddTemplateControl<CImageButton>(this, wanted.id, left, top, kRowButtonWidth, kRowButtonHeight);
        left += kRowButtonStep;
        if (wanted.command != 0 || wanted.press) {
            // The lambda holds its own copy of wanted, because the initializer list is gone by the
            // time the button is pressed. A press handler takes precedence over the command.
            connect(button, &QPushButton::clicked, this, [this, button, wanted] {
                button->SetNormalState();
                if (wanted.log)
                    WriteDebugLog(wanted.log, true);
                if (wanted.press)
                    wanted.press();
                else
                    SendCommand(wanted.command);
            });
        }
        row_.emplace_back(button, wanted);
        if (wanted.button)
            *wanted.button = button;
    }
    strip_ = AddTemplateControl<CFontStatic>(this, 1248, left, top, formWidth - left, kRowButtonHeight);
    strip_->setTextFormat(Qt::PlainText);
    // The strip is the background of the button row: below the buttons.
    strip_->lower();
}

void CScreenView::LayoutButtons()
{
    // The row has seven slots; a 0 leaves one empty.
    std::array<int, 7> ids{};
    // An eighth button would get its bitmaps but no slot. Three buttons give their ids followed by
    // four zeros.
    for (std::size_t i = 0; i < row_.size() && i < ids.size(); ++i)
        ids[i] = row_[i].second.id;
    LayoutButtons({ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6]});
}

void CScreenView::LoadRowImages()
{
    for (const auto& [button, wanted] : row_)
        button->LoadImages(wanted.images[0], wanted.images[1], wanted.images[2]);
}

void CScreenView::LayoutButtons(std::initializer_list<int> ids)
{
    LoadRowImages();
    frame_->LayoutButtonRow(doc_->GetStorageLocation(), ids, strip_);
}

void CScreenView::SetUpListColumns(QTreeWidget& list, std::initializer_list<ListColumn> columns)
{
    std::vector<std::string> titles;
    std::vector<double> fractions;
    std::vector<int> formats;
    for (const ListColumn& column : columns) {
        titles.push_back(column.titleKey ? Translate(column.titleKey) : column.title);
        fractions.push_back(column.fraction);
        formats.push_back(column.format);
    }
    SetupListColumns(list, titles, fractions, static_cast<int>(columns.size()), formats);
}

bool CScreenView::HandleOkCancelKey(int key, bool arrows, const std::function<void()>& ok,
                                    const std::function<void()>& cancel)
{
    if (IsEnter(key) || (arrows && key == Qt::Key_Right)) {
        // A too quick Enter returns false with the panel and ok() untouched; Escape is not held to
        // the interval.
        if (!frame_->CheckKeyInterval())
            return false;
        InputPanel::Instance().Hide();
        ok();
        return true;
    }
    if (key == Qt::Key_Escape || (arrows && key == Qt::Key_Left)) {
        cancel();
        return true;
    }
    return false;
}

void CScreenView::TakeArrowKeysWhileFocused(QWidget* field, std::function<void()> onFocusOut)
{
    textFields_.emplace_back(field, std::move(onFocusOut));
    field->installEventFilter(this);
}

void CScreenView::TakeEnterAndEscape(int escapeCommand)
{
    TakeEnterAndEscape([this, escapeCommand] { SendCommand(escapeCommand); });
}

void CScreenView::TakeEnterAndEscape(std::function<void()> onEscape)
{
    onEscape_ = std::move(onEscape);
}

void CScreenView::EscapePresses(CImageButton& button, bool enterGoesOn)
{
    // The button is captured by reference and must live as long as the handler. click() does
    // nothing on a disabled button, yet Escape still counts as taken.
    TakeEnterAndEscape([&button] { button.click(); });
    enterGoesOn_ = enterGoesOn;
}

void CScreenView::EnterAndEscapePress(CImageButton& next, CImageButton& back)
{
    // This also resets enterGoesOn_ to false, which is what makes PreTranslateKey keep Enter even
    // when next is disabled.
    EscapePresses(back);
    // The input panel stays up while Next is not offered.
    onEnter_ = [&next] {
        if (!next.isEnabled())
            return;
        InputPanel::Instance().Hide();
        next.click();
    };
}

bool CScreenView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    if (!onEscape_)
        return false;
    if (IsEnter(key.key())) {
        if (onEnter_)
            onEnter_();
        else
            InputPanel::Instance().Hide();
        return !enterGoesOn_;
    }
    if (key.key() == Qt::Key_Escape) {
        onEscape_();
        return true;
    }
    return false;
}

bool CScreenView::eventFilter(QObject* watched, QEvent* event)
{
    const auto field = std::find_if(textFields_.begin(), textFields_.end(),
                                    [watched](const auto& entry) { return entry.first == watched; });
    if (field == textFields_.end())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (doc_->m_bKeyActive)
            InputPanel::Instance().Show();
        frame_->m_bArrowNavigation = false;
    } else if (event->type() == QEvent::FocusOut) {
        InputPanel::Instance().Hide();
        frame_->m_bArrowNavigation = true;
    }
    const bool handled = QWidget::eventFilter(watched, event);
    // The field's callback comes last, when the panel is down and arrow navigation is on again.
    if (event->type() == QEvent::FocusOut && field->second)
        field->second();
    return handled;
}
