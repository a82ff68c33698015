// The screen base: what the view factory hands a screen, its first update,
// its row of command buttons and the frame operations it asks providers for.
#include "app/ShellFixture.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/frame/InvoiceProvider.h"
#include "app/frame/ScreenView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// A screen with three row buttons: two send commands, the middle one is the
// screen's own.
class RowScreen : public CScreenView {
public:
    static constexpr int kFormWidth = 136;

    RowScreen(CTMateDoc& doc, CMainFrame& frame) : CScreenView(doc, frame, "CRoutemanView")
    {
        resize(DialogUnitsToPixels(0, 0, kFormWidth, 151).size());
        AddTitle(kFormWidth);
        buttons.resize(3);
        AddButtonRow(124, kFormWidth,
                     {{&buttons[0], 1027, cmd::kRoutemanStart, {413, 411, 412}},
                      {&buttons[1], 1028, 0, {410, 414, 415}},
                      {&buttons[2], 1029, cmd::kBack, {416, 417, 418}}});
        field = new QLineEdit(this);
        TakeArrowKeysWhileFocused(field);
    }

    using CScreenView::SetUpListColumns;

    std::vector<CImageButton*> buttons;
    QLineEdit* field = nullptr;
    int firstUpdates = 0;

protected:
    void OnFirstUpdate() override
    {
        ++firstUpdates;
        SetTitle(Translate("lblRouteInfo"));
        LayoutButtons();
    }
};

class ScreenViewTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        UseTestScreens();
        frame->GetViewRegistry().Register(ScreenClass::RoutemanView, ViewRegistry::Of<RowScreen>());
        frame->show();
    }

    RowScreen* Open()
    {
        ShowScreen(ScreenClass::RoutemanView);
        return dynamic_cast<RowScreen*>(frame->GetActiveView());
    }
};

TEST_F(ScreenViewTest, TheFirstUpdateRunsOnceWithTheHandedInDocumentAndFrame)
{
    RowScreen* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->Doc(), doc.get());
    EXPECT_EQ(&view->Frame(), frame.get());
    EXPECT_EQ(view->firstUpdates, 1);
    view->InitialUpdate();
    EXPECT_EQ(view->firstUpdates, 1);
    auto* title = view->findChild<CFontStatic*>(QStringLiteral("c1007"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), doc->m_language.Translate("lblRouteInfo"));
}

TEST_F(ScreenViewTest, RowButtonsSendTheirCommandsAndStandInTheirSlots)
{
    RowScreen* view = Open();
    ASSERT_NE(view, nullptr);
    const ScreenLayout& layout = frame->GetScreenLayout();
    const int rowTop = layout.GetScreenHeight() - CMainFrame::kButtonRowOffset;
    for (std::size_t slot = 0; slot < view->buttons.size(); ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(view->buttons[slot]->geometry(), QRect(1 + 38 * static_cast<int>(slot), rowTop, 36, 42));
    }
    // The strip behind the row starts after the last button.
    auto* strip = view->findChild<CFontStatic*>(QStringLiteral("c1248"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->y(), rowTop - 3);

    // The screen's own button sends nothing by itself.
    view->buttons[1]->click();
    EXPECT_EQ(Shown(), "CRoutemanView");
    view->buttons[0]->click();
    EXPECT_EQ(Shown(), "CRouteSelectView");
    EXPECT_EQ(frame->m_nLastCommand, cmd::kRoutemanStart);
}

TEST_F(ScreenViewTest, ATextFieldKeepsTheArrowKeysWhileItHasTheFocus)
{
    RowScreen* view = Open();
    ASSERT_NE(view, nullptr);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(view->field, &in);
    EXPECT_FALSE(frame->m_bArrowNavigation);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(view->field, &out);
    EXPECT_TRUE(frame->m_bArrowNavigation);
}

// A provider that is not installed answers with its interface's refusals;
// an installed one is asked until it is taken out again.
TEST_F(ScreenViewTest, FrameOperationsComeFromTheInstalledProvider)
{
    class Settling : public InvoiceProvider {
    public:
        int SaveSettlement() override { return 2; }
    };
    FrameProviders providers;
    EXPECT_EQ(providers.Get<InvoiceProvider>().SaveSettlement(), -1);
    providers.Install<InvoiceProvider>(std::make_shared<Settling>());
    EXPECT_EQ(providers.Get<InvoiceProvider>().SaveSettlement(), 2);
    providers.Install<InvoiceProvider>(nullptr);
    EXPECT_EQ(providers.Get<InvoiceProvider>().SaveSettlement(), -1);
}

TEST_F(ScreenViewTest, ListColumnsGetTheirTitlesInTheDriversLanguage)
{
    RowScreen* view = Open();
    ASSERT_NE(view, nullptr);
    QTreeWidget screenList(view);
    QTreeWidget plainList(view);
    for (QTreeWidget* list : {&screenList, &plainList})
        list->resize(240, 100);
    // A key is translated; a column without one shows its title as it is
    // (even a text that is also a key), or none.
    view->SetUpListColumns(screenList, {{"lblSelTruck", 0.5, kColumnLeft},
                                        {nullptr, 0.3, kColumnRight, "btnOK"},
                                        {nullptr, 0.2}});
    const std::vector<std::string> titles{"Select truck", "btnOK", ""};
    SetupListColumns(plainList, titles, std::vector<double>{0.5, 0.3, 0.2}, 3,
                     std::vector<int>{kColumnLeft, kColumnRight, kColumnLeft});
    ASSERT_EQ(screenList.columnCount(), 3);
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(screenList.headerItem()->text(column), plainList.headerItem()->text(column));
        EXPECT_EQ(screenList.headerItem()->textAlignment(column), plainList.headerItem()->textAlignment(column));
        EXPECT_EQ(screenList.columnWidth(column), plainList.columnWidth(column));
    }
}

}  // namespace
