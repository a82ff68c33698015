/*
 * Builds three tool buttons, each with its own menu, and keeps both in arrays indexed by key. When
 * a menu is about to open, the owner's onMenuAboutToShow gets it first; the event filter then
 * moves it to the spot that MenuPlace works out, and the data of a chosen item goes to onCommand
 * as its command id. The free functions edit such menus by command or by position and do nothing
 * for a null menu.
 */
#include "app/controls/SoftKeyBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSizePolicy>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr int kBarHeight = 26;
}  // namespace

CSoftKeyBar::CSoftKeyBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("softKeyBar"));
    setFixedHeight(kBarHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    AddKey(kApp, QStringLiteral("App"));
    AddKey(kActions, QStringLiteral("Actions"));
    AddKey(kHelp, QStringLiteral("Help"));
}

void CSoftKeyBar::AddKey(int key, const QString& text)
{
    auto* menu = new QMenu(this);
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // Flat, as the hand-held's soft keys are: the style's raised panels were
    // the largest part of what the first screen costs over a bare window.
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    layout()->addWidget(button);
    // The callback is looked up when an item is chosen, so the owner may set or replace it after
    // the bar is built.
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        if (onCommand)
            onCommand(action->data().toInt());
    });
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (onMenuAboutToShow)
            onMenuAboutToShow(menu);
    });
    // The button would open it below itself, under the window's foot.
    menu->installEventFilter(this);
    buttons_[key] = button;
    menus_[key] = menu;
}

bool CSoftKeyBar::eventFilter(QObject* watched, QEvent* event)
{
    // By its Show event the menu has its size, which the placing needs; a move made earlier would
    // be overridden by the place QMenu picks for the button.
    if (event->type() == QEvent::Show) {
        for (int key = 0; key < kKeyCount; ++key) {
            if (watched == menus_[key])
                menus_[key]->move(MenuPlace(key, menus_[key]->size()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

// In a window from x 100, 240 wide, a menu 120 wide for a key at x 260 opens at 220, so that it
// ends at the window's edge. The outer max wins for a menu larger than the window: its left and
// top stay in view and the far side runs over.
QPoint CSoftKeyBar::MenuPlace(int key, QSize menuSize) const
{
    const QWidget* frame = window();
    const QRect area(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    const int left = buttons_[key]->mapToGlobal(QPoint(0, 0)).x();
    const int top = mapToGlobal(QPoint(0, 0)).y() - menuSize.height();
    return {std::max(area.left(), std::min(left, area.right() + 1 - menuSize.width())), std::max(area.top(), top)};
}

QMenu* CSoftKeyBar::GetMenu(int key) const
{
    return key >= 0 && key < kKeyCount ? menus_[key] : nullptr;
}

QToolButton* CSoftKeyBar::GetButton(int key) const
{
    return key >= 0 && key < kKeyCount ? buttons_[key] : nullptr;
}

void CSoftKeyBar::SetKeyText(int key, const QString& text)
{
    if (QToolButton* button = GetButton(key))
        button->setText(text);
}

QString CSoftKeyBar::GetKeyText(int key) const
{
    const QToolButton* button = GetButton(key);
    return button ? button->text() : QString();
}

void CSoftKeyBar::SetKeyHidden(int key, bool hidden)
{
    QToolButton* button = GetButton(key);
    if (!button)
        return;
    button->setHidden(hidden);
    // The enabled state follows the hidden one, so showing a key again also enables it, whatever
    // it was before.
    button->setEnabled(!hidden);
}

bool CSoftKeyBar::IsKeyHidden(int key) const
{
    const QToolButton* button = GetButton(key);
    // isHidden() asks for an explicit hide, so a key does not count as hidden merely because the
    // window is not shown yet. An unknown key counts as hidden.
    return !button || button->isHidden();
}

int CountMenuItems(const QMenu* menu)
{
    return menu ? static_cast<int>(menu->actions().size()) : -1;
}

QAction* FindMenuCommand(const QMenu* menu, int command)
{
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        // A separator has no data, which toInt() reads as 0; without this test a search for
        // command 0 would find one.
        if (!action->isSeparator() && action->data().toInt() == command)
            return action;
    }
    return nullptr;
}

int MenuCommandAt(const QMenu* menu, int position)
{
    // 0 answers for a missing menu and a position out of range as well as for a separator.
    if (!menu || position < 0 || position >= menu->actions().size())
        return 0;
    const QAction* action = menu->actions().at(position);
    return action->isSeparator() ? 0 : action->data().toInt();
}

void DeleteMenuCommand(QMenu* menu, int command)
{
    if (QAction* action = FindMenuCommand(menu, command)) {
        // removeAction only takes the item off the menu; the action is freed by the delete, and
        // pointers to it from FindMenuCommand end with it.
        menu->removeAction(action);
        delete action;
    }
}

void DeleteMenuPosition(QMenu* menu, int position)
{
    if (!menu || position < 0 || position >= menu->actions().size())
        return;
    QAction* action = menu->actions().at(position);
    menu->removeAction(action);
    delete action;
}

QAction* InsertMenuCommand(QMenu* menu, int position, int command, const QString& text)
{
    if (!menu)
        return nullptr;
    auto* action = new QAction(text, menu);
    action->setData(command);
    const auto actions = menu->actions();
    // With three items, position 1 inserts before the second, while 3 and -1 both append.
    if (position >= 0 && position < actions.size())
        menu->insertAction(actions.at(position), action);
    else
        menu->addAction(action);
    return action;
}

void AppendMenuSeparator(QMenu* menu)
{
    if (menu)
        menu->addSeparator();
}

void GrayMenuCommand(QMenu* menu, int command)
{
    if (QAction* action = FindMenuCommand(menu, command))
        action->setEnabled(false);
}
