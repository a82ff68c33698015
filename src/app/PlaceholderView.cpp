/*
 * Draws a fixed title, note and Back button, and answers the frame's operations from one flag
 * shared by all placeholders. The yes/no operations return the flag itself through Yes. Those with
 * a numeric answer go through Value, which picks between a walk-through number and the answer of
 * the ScreenOperations base class.
 */
#include "app/PlaceholderView.h"

#include "app/MainFrame.h"
#include "app/ScreenIds.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The hand-held's layout: title strip at the top, button row near the bottom.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kTitleHeight = 20;
// 320 - 93 = 227; a button 42 high ends at 269 and leaves 51 pixels below it.
constexpr int kRowTop = kHeight - 93;

// One flag for the whole program: switching it changes the answers of placeholders that already
// exist. It starts as a refusal.
bool g_walkThrough = false;

// The walk-through answer, or the refusal.
bool Yes()
{
    return g_walkThrough;
}

// Both arguments are worked out before the call, so the base class's operation runs even when the
// walk-through number is returned.
int Value(int walkThrough, int refusal)
{
    return g_walkThrough ? walkThrough : refusal;
}
}  // namespace

CPlaceholderView::CPlaceholderView(ScreenClass cls, QWidget* parent) : QWidget(parent), cls_(cls)
{
    setObjectName(QString::fromStdString(ScreenClassName(cls)));
    setProperty("placeholder", true);
    resize(kWidth, kHeight);

    // The labels and the button are children of this widget, which deletes them.
    auto* title = new QLabel(QString::fromStdString(ScreenClassTitle(cls)), this);
    title->setObjectName(QStringLiteral("c1007"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, kWidth, kTitleHeight);
    title->setStyleSheet(QStringLiteral("background: #848484; color: white; font-weight: bold;"));

    auto* note = new QLabel(QStringLiteral("This screen is not built yet."), this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setGeometry(10, 60, kWidth - 20, 60);

    auto* back = new QPushButton(QStringLiteral("Back"), this);
    back->setObjectName(QStringLiteral("back"));
    back->setGeometry(1, kRowTop, 60, 42);
    // Without a main frame a click does nothing. Passing this as the context ends the connection
    // with the view.
    connect(back, &QPushButton::clicked, this, [] {
        if (CMainFrame* frame = GetMainFrame())
            frame->SwitchView(cmd::kBack);
    });
}

void CPlaceholderView::SetWalkThrough(bool on)
{
    g_walkThrough = on;
}

bool CPlaceholderView::IsWalkThrough()
{
    return g_walkThrough;
}

bool CPlaceholderView::CheckStart()
{
    return Yes();
}

bool CPlaceholderView::SaveSettings()
{
    return Yes();
}

bool CPlaceholderView::StartRoute()
{
    return Yes();
}

bool CPlaceholderView::EndRoute()
{
    return Yes();
}

// The walk-through answer here is 0, not 1 as in AddProduct; each numeric operation has its own
// number to go on with.
int CPlaceholderView::AskSaveOrder()
{
    return Value(0, ScreenOperations::AskSaveOrder());
}

bool CPlaceholderView::ConfirmBack()
{
    return Yes();
}

bool CPlaceholderView::Depart()
{
    return Yes();
}

bool CPlaceholderView::ValidateEntry()
{
    return Yes();
}

bool CPlaceholderView::MarkUndeliverable()
{
    return Yes();
}

bool CPlaceholderView::SaveInventoryChange()
{
    return Yes();
}

bool CPlaceholderView::CheckLocationScan()
{
    return Yes();
}

bool CPlaceholderView::ConfirmAllCounted()
{
    return Yes();
}

// Delivery done without a signature: back to the stop actions.
int CPlaceholderView::AcceptAll()
{
    return Value(3, ScreenOperations::AcceptAll());
}

bool CPlaceholderView::RecordGarment()
{
    return Yes();
}

bool CPlaceholderView::CheckWearerSelected()
{
    return Yes();
}

bool CPlaceholderView::CanAddProduct()
{
    return Yes();
}

// The argument is ignored: a change of quantity gets the same answer as any other.
bool CPlaceholderView::CanChangeProduct(bool)
{
    return Yes();
}

bool CPlaceholderView::ValidateAndSave()
{
    return Yes();
}

int CPlaceholderView::AddProduct()
{
    return Value(1, ScreenOperations::AddProduct());
}

int CPlaceholderView::SaveExchange()
{
    return Value(1, ScreenOperations::SaveExchange());
}

int CPlaceholderView::SaveChange()
{
    return Value(1, ScreenOperations::SaveChange());
}

// Answers 0 in walk-through mode, unlike SaveExchange and SaveChange, which answer 1.
int CPlaceholderView::SaveService()
{
    return Value(0, ScreenOperations::SaveService());
}

bool CPlaceholderView::CreateTransaction()
{
    return Yes();
}

bool CPlaceholderView::SaveTransaction()
{
    return Yes();
}

bool CPlaceholderView::SaveQuit()
{
    return Yes();
}

bool CPlaceholderView::SaveTempStop()
{
    return Yes();
}
