// The stop instructions screen for route 501's first stop: the text it
// builds from the stop's hours, type, flags and delivery instructions, and
// Back to the stop actions screen.
#include "StopScreenFixture.h"

#include "app/RealKeys.h"

#include "app/document/ScreenIds.h"
#include "screens/route/StopInstructionView.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class StopInstructionViewTest : public StopScreenFixture {
protected:
    CStopInstructionView& Open()
    {
        frame->SwitchView(cmd::kStopInstruction);
        EXPECT_EQ(Shown(), "CStopInstructionView");
        return *dynamic_cast<CStopInstructionView*>(frame->GetActiveView());
    }
};

TEST_F(StopInstructionViewTest, TheTextGathersWhatTheStopAsksFor)
{
    struct Case {
        const char* name;
        int type;
        const char* hours[4];  // day start, day end, break start, break end
        char signature;
        char settlement;
        int payment;
        const char* instructions;
        const char* text;
    };
    // Behind the other parts the instructions always get a line of their
    // own, after an empty one, even when there are none.
    const Case cases[] = {
        {"nothing", 3, {"", "", "", ""}, 'N', 'Y', 0, "", ""},
        {"instructions only", 3, {"", "", "", ""}, 'N', 'Y', 0, "Ring  the \r\n\tbell", "Ring the bell"},
        {"open without end", 3, {"07:00", "", "12:00", ""}, 'N', 'Y', 0, "", "Open 07:00-\r\n\r\n"},
        {"hours and break",
         3,
         {"07:00", "16:00", "12:00", "12:30"},
         'N',
         'N',
         1,
         "",
         "Open 07:00-16:00 Break 12:00-12:30\r\n\r\n"},
        {"flags and cash",
         1,
         {"", "", "", ""},
         'Y',
         'Y',
         1,
         "Back door",
         "Delivery\r\nSignature required\r\nCash on delivery\r\n\r\nBack door"},
        {"no cash without settlement", 2, {"", "", "", ""}, 'N', 'N', 1, "", "Pick-up\r\n\r\n"},
        {"unknown type", 9, {"", "", "", ""}, 'N', 'Y', 0, "", "NO STOP TYPE\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseConfigXml(std::string("SettlementActive=\"") + c.settlement + "\"");
        CStop& stop = Stop(0);
        stop.SetStopType(c.type);
        stop.SetDayStart(c.hours[0]);
        stop.SetDayEnd(c.hours[1]);
        stop.SetBreakStart(c.hours[2]);
        stop.SetBreakEnd(c.hours[3]);
        stop.SetSignatureRequired(c.signature);
        stop.SetPaymentMethod(c.payment);
        stop.SetDeliveryInstructions(c.instructions);
        CStopInstructionView& view = Open();
        EXPECT_EQ(view.BuildText(), c.text);
        EXPECT_EQ(TextOf(1007), " 4711 Bakery & Sons");
        frame->SwitchView(cmd::kStopActions);
    }
}

TEST_F(StopInstructionViewTest, BackReturnsToTheStopActionsAndEnterDoesNothing)
{
    Stop(0).SetDeliveryInstructions("Gate code 1234");
    Open();
    EXPECT_TRUE(Find<QPlainTextEdit>(1114)->toPlainText().contains(QStringLiteral("Gate code 1234")));
    EXPECT_TRUE(Find<QPlainTextEdit>(1114)->isReadOnly());
    frame->SwitchView(cmd::kNext);
    EXPECT_EQ(Shown(), "CStopInstructionView");
    Click(1258);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
}

// The frame's keys: Enter (Next) does nothing; Escape (Back) returns to the
// stop actions, dropped within the key interval.
TEST_F(StopInstructionViewTest, EnterDoesNothingAndEscapeReturns)
{
    const KeyRow rows[] = {
        {"Enter", Qt::Key_Return, 1114, 1000, "CStopInstructionView"},
        {"Right", Qt::Key_Right, 1258, 1000, "CStopInstructionView"},
        {"a quick Escape", Qt::Key_Escape, 1114, 100, "CStopInstructionView"},
        {"Escape", Qt::Key_Escape, 1114, 1000, "CStopActionsView"},
        {"Left", Qt::Key_Left, 1258, 1000, "CStopActionsView"},
    };
    frame->show();
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        Open();
        PassTime(1000);
        frame->CheckKeyInterval();
        PressRow(*frame, row);
        FlushDeletes();
        EXPECT_EQ(Shown(), row.shownAfter);
    }
}

}  // namespace
