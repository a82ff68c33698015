#pragma once
// The Actions menu as the driver sees it when it opens, and the check that a
// command the shown screen refuses opens nothing, asks nothing and changes
// no file of the device.
#include "app/dialogs/DialogScript.h"
#include "app/frame/MainFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct MenuItem {
    int command;
    std::string caption;
    bool enabled;

    bool operator==(const MenuItem& other) const
    {
        return command == other.command && caption == other.caption && enabled == other.enabled;
    }
};

inline void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << "{" << item.command << " \"" << item.caption << "\" " << (item.enabled ? "on" : "grayed") << "}";
}

inline std::vector<MenuItem> OpenedActionsMenu(CMainFrame& frame)
{
    QMenu* menu = frame.GetActionsMenu();
    frame.UpdateMenuItems(menu);
    std::vector<MenuItem> items;
    for (QAction* action : menu->actions())
        items.push_back({action->data().toInt(), action->text().toStdString(), action->isEnabled()});
    return items;
}

// Every file under the device's root with its bytes.
inline std::map<std::string, std::string> DeviceFiles(const std::filesystem::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(root).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Sends `command` with `send`: the shown screen stays, no dialog opens and
// no file changes.
inline void ExpectCommandRefused(CMainFrame& frame, const std::filesystem::path& root, const CLanguageMgr& language,
                                 int command, const std::function<void()>& send)
{
    SCOPED_TRACE("command " + std::to_string(command));
    const QWidget* screen = frame.GetActiveView();
    const auto before = DeviceFiles(root);
    DialogScript dialogs(&language);
    send();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.GetActiveView(), screen);
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_TRUE(DeviceFiles(root) == before) << "a file changed";
}

// The same by the frame's command path and by the view switch, which the
// screen's buttons use.
inline void ExpectCommandRefused(CMainFrame& frame, const std::filesystem::path& root, const CLanguageMgr& language,
                                 int command)
{
    ExpectCommandRefused(frame, root, language, command, [&] { frame.OnCommand(command); });
    ExpectCommandRefused(frame, root, language, command, [&] { frame.SwitchView(command); });
}
