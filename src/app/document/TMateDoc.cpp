/*
 * Sets up the shared document, routes screen commands and keeps the action flags that decide their
 * availability. The constructor fills the action table, EnableAction changes single flags in it,
 * and OnCmdMsg reads them for the shown screen. Storage location and debug mode are mirrored into
 * AppContext at construction and by each setter, so both copies change together.
 */
#include "app/document/TMateDoc.h"

#include "app/controls/ImageButton.h"
#include "app/document/CommandUpdate.h"
#include "app/document/DocumentFrame.h"
#include "app/document/ScreenIds.h"
#include "foundation/AppContext.h"
#include "platform/Clock.h"
#include "transactions/Inventory.h"

CTMateDoc::CTMateDoc()
{
    BuildActionBarTables(m_nActionCount, m_pActionItems);
    m_inventoryChanges.SetConfig(&m_config);
    // A departure moves the stop's files only as Config.xml says.
    m_stopTrans.SetConfig(&m_config);
    m_strToday = Clock::Now().toString(QStringLiteral("yyyyMMdd")).toStdString();
    // The log writers of every thread read these two from here on.
    AppContext::SetStorageName(m_strStorageLocation);
    AppContext::SetDebugMode(m_nEnableDebugMode != 0);
}

CTMateDoc::~CTMateDoc() = default;

void CTMateDoc::SetStorageLocation(const std::string& location)
{
    m_strStorageLocation = location;
    AppContext::SetStorageName(location);
}

void CTMateDoc::SetEnableDebugMode(int on)
{
    m_nEnableDebugMode = on;
    AppContext::SetDebugMode(on != 0);
}

bool CTMateDoc::OnCmdMsg(int command, int code, CommandUpdate* update, bool handlerQuery)
{
    // Returning false passes the command on; from here on the document claims it, even when no
    // frame exists to carry it out.
    if (handlerQuery || !cmd::IsScreenCommand(command))
        return false;
    DocumentFrame* frame = GetDocumentFrame();
    if (code == 0) {
        if (frame)
            frame->SwitchView(command);
        return true;
    }
    if (code != -1 || !update || !frame)
        return true;
    const int current = frame->CurrentScreenIndex();
    // The frame's index may lie outside the table, so it is checked before it is used as a
    // subscript.
    if (current >= 0 && current < screen::kCount) {
        const auto& items = m_pActionItems[static_cast<std::size_t>(current)];
        const int count = m_nActionCount[static_cast<std::size_t>(current)];
        // Both the stated count and the stored size bound the search. A match only ever enables,
        // so a command without an enabled item leaves the update as the caller prepared it.
        for (int i = 0; i < count && i < static_cast<int>(items.size()); ++i) {
            if (items[static_cast<std::size_t>(i)].command == command && items[static_cast<std::size_t>(i)].enabled)
                update->Enable(true);
        }
    }
    // Must follow the search, since an enabled Back item on the start screen would otherwise win.
    if (command == cmd::kBack && current == screen::kStart)
        update->Enable(false);
    return true;
}

void CTMateDoc::EnableAction(bool enable, CImageButton* button, int screenIndex, int itemIndex)
{
    if (button)
        button->EnableButton(enable);
    // at() throws std::out_of_range on a wrong index, after the button has already been changed.
    auto& items = m_pActionItems.at(static_cast<std::size_t>(screenIndex));
    items.at(static_cast<std::size_t>(itemIndex)).enabled = enable;
}

CTMateDoc* GetActiveDoc()
{
    DocumentFrame* frame = GetDocumentFrame();
    return frame ? frame->ShownDocument() : nullptr;
}

CStop* CTMateDoc::GetCurrentStop()
{
    return m_currentRoute.GetStopAt(m_nCurrentStop);
}
