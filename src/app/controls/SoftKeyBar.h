#pragma once
// The soft-key bar at the bottom of the main window: three keys (App,
// Actions, Help), each opening its menu upward from the bar and inside the
// window, as the hand-held's bar at the foot of its screen does. Menu items
// carry their command id; choosing one hands the id to the owner, and
// opening a menu lets the owner decide which items are available first.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QToolButton;

class CSoftKeyBar : public QWidget {
public:
    enum Key { kApp = 0, kActions = 1, kHelp = 2, kKeyCount = 3 };

    explicit CSoftKeyBar(QWidget* parent = nullptr);

    QMenu* GetMenu(int key) const;
    QToolButton* GetButton(int key) const;
    void SetKeyText(int key, const QString& text);
    QString GetKeyText(int key) const;
    // A hidden key keeps its place, so the others do not move.
    void SetKeyHidden(int key, bool hidden);
    bool IsKeyHidden(int key) const;

    std::function<void(int command)> onCommand;
    std::function<void(QMenu* menu)> onMenuAboutToShow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddKey(int key, const QString& text);
    // Where the menu of the key opens (global): its bottom on the bar's
    // top, its left at the key's, both moved as far as needed to stay in
    // the window.
    QPoint MenuPlace(int key, QSize menuSize) const;

    QToolButton* buttons_[kKeyCount] = {};
    QMenu* menus_[kKeyCount] = {};
};

// Menu items by command id, the way the soft-key menus are edited. A menu
// holds string items with command ids and separators (command 0).
int CountMenuItems(const QMenu* menu);  // -1 for no menu
QAction* FindMenuCommand(const QMenu* menu, int command);
int MenuCommandAt(const QMenu* menu, int position);
// Removes the first item with the command; nothing when there is none.
void DeleteMenuCommand(QMenu* menu, int command);
void DeleteMenuPosition(QMenu* menu, int position);
// Inserts before the item at the position (at the end past the last item).
QAction* InsertMenuCommand(QMenu* menu, int position, int command, const QString& text);
void AppendMenuSeparator(QMenu* menu);
void GrayMenuCommand(QMenu* menu, int command);
