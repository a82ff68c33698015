#include "app/frame/PlaceholderWayBack.h"

#include "app/document/ActionBarTables.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/ViewRegistry.h"

namespace {

// The steps that the stop actions count as done once their screen has
// opened. A placeholder cannot be worked, so opening it leaves the step owed.
void ForgetPlaceholderStep(CTMateDoc& doc, int screenIndex)
{
    switch (screenIndex) {
    case screen::kContact:
        doc.m_bContactOpened = false;
        break;
    case screen::kSoilScan:
        doc.m_bSoilScanOpened = false;
        break;
    case screen::kSoilCount:
        doc.m_bSoilCountOpened = false;
        break;
    default:
        break;
    }
}

// Back, or the screen's own action captioned Cancel or Back.
bool IsLeaveCommand(int command, int currentScreen, const CTMateDoc& doc)
{
    if (command == cmd::kBack)
        return true;
    if (currentScreen < 0 || currentScreen >= screen::kCount)
        return false;
    for (const ActionBarItem& item : doc.m_pActionItems[static_cast<std::size_t>(currentScreen)]) {
        if (item.command != command)
            continue;
        const std::string caption = ActionCaptionText(item.captionId);
        return caption == "Cancel" || caption == "Back";
    }
    return false;
}

}  // namespace

void PlaceholderWayBack::NoteShown(Screen screen, const ViewRegistry& views, CTMateDoc& doc)
{
    const std::optional<Screen> came = shown_;
    shown_ = screen;
    if (!views.IsPlaceholder(screen.cls)) {
        return_.reset();
        return;
    }
    ForgetPlaceholderStep(doc, screen.index);
    // From one placeholder to the next the way back stays the real screen.
    if (!came || !views.IsPlaceholder(came->cls))
        return_ = came;
}

std::optional<PlaceholderWayBack::Screen> PlaceholderWayBack::WayBack(int command, int currentScreen,
                                                                      const CTMateDoc& doc) const
{
    if (!return_ || !IsLeaveCommand(command, currentScreen, doc))
        return std::nullopt;
    return return_;
}
