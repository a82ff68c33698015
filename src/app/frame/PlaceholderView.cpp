#include "app/frame/PlaceholderView.h"

#include "app/document/ScreenIds.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The hand-held's layout: title strip at the top, button row near the bottom.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
constexpr int kTitleHeight = 20;
// 227, the same top that ScreenLayout::ButtonSlot gives on a screen 320 high: 42 for the button
// and 51 below it.
constexpr int kRowTop = kHeight - 93;

// Shared by all placeholders, so a change also reaches those already open.
bool g_walkThrough = false;
}  // namespace

CPlaceholderView::CPlaceholderView(CTMateDoc& doc, CMainFrame& frame, ScreenClass cls, QWidget* parent)
    : CScreenView(doc, frame, ScreenClassName(cls).c_str(), parent), cls_(cls)
{
    setProperty("placeholder", true);
    resize(kWidth, kHeight);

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
    connect(back, &QPushButton::clicked, this, [this] { SendCommand(cmd::kBack); });
}

void CPlaceholderView::SetWalkThrough(bool on)
{
    g_walkThrough = on;
}

bool CPlaceholderView::IsWalkThrough() const
{
    return g_walkThrough;
}
