// A field typed over: the value the program put there is replaced by what
// the driver types, however the focus reached the field; once the driver
// has typed, taps and keys move the caret as usual. Real taps and keys
// through the window system, at scale 1 and 2 (the names hold "Keys").
#include "app/controls/TypeOver.h"

#include "app/WindowInput.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class TypeOverTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Clock::SetFixed(QDateTime(QDate(2024, 3, 4), QTime(8, 0)), 100000);
        window_ = std::make_unique<QWidget>();
        window_->resize(240, 80);
        other_ = new QLineEdit(window_.get());
        other_->setGeometry(4, 4, 120, 24);
        field_ = new QLineEdit(window_.get());
        field_->setGeometry(4, 40, 120, 24);
        field_->setText(QStringLiteral("60"));
        TypeOver::Attach(*field_);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        other_->setFocus();
    }
    void TearDown() override
    {
        window_.reset();
        Clock::UseSystem();
    }

    std::string Text() const { return field_->text().toStdString(); }
    QPoint RightEnd() const { return QPoint(field_->width() - 3, field_->height() / 2); }

    std::unique_ptr<QWidget> window_;
    QLineEdit* other_ = nullptr;
    QLineEdit* field_ = nullptr;
};

// However the focus reaches the field, the driver's first key replaces
// the value it shows ("60", then 58 must be 58, never 5860 or 6058).
TEST_F(TypeOverTest, TapsAndKeysThatReachTheValueTypeItOver)
{
    const struct {
        const char* how;
        std::function<void(TypeOverTest&)> reach;
    } cases[] = {
        {"a tap before the value", [](TypeOverTest& t) { TapField(*t.field_); }},
        {"a tap after the value", [](TypeOverTest& t) { TapAt(*t.field_, t.RightEnd()); }},
        {"a double tap", [](TypeOverTest& t) { DoubleTapAt(*t.field_, LeftEdge(*t.field_)); }},
        {"two taps slower than a double tap",
         [](TypeOverTest& t) {
             TapAt(*t.field_, t.RightEnd());
             TapField(*t.field_, 700);
         }},
        {"a tap dragged along the value",
         [](TypeOverTest& t) {
             QWindow* window = WindowOf(*t.field_);
             const QPoint from = t.field_->mapTo(t.window_.get(), LeftEdge(*t.field_));
             const QPoint to = t.field_->mapTo(t.window_.get(), t.RightEnd());
             PassTime(1000);
             QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
             QTest::mouseMove(window, to);
             QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
         }},
        {"Tab from the field before", [](TypeOverTest& t) { KeyIntoWindow(*t.field_, Qt::Key_Tab); }},
        {"the screen giving it the focus", [](TypeOverTest& t) { t.field_->setFocus(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        {
            const QSignalBlocker quiet(field_);
            field_->setText(QStringLiteral("60"));
        }
        TypeOver::MarkProgramValue(*field_);
        other_->setFocus();
        c.reach(*this);
        ASSERT_TRUE(field_->hasFocus());
        TypeIntoWindow(*field_, "58");
        EXPECT_EQ(Text(), "58");
    }
}

// What the driver typed is the driver's: a tap puts the caret where it
// falls, and the keys go there.
TEST_F(TypeOverTest, OnceTypedTapsAndKeysMoveTheCaret)
{
    TapField(*field_);
    TypeIntoWindow(*field_, "58");
    TapField(*field_);
    EXPECT_FALSE(field_->hasSelectedText());
    EXPECT_EQ(field_->cursorPosition(), 0);
    TypeIntoWindow(*field_, "1");
    EXPECT_EQ(Text(), "158");
    KeyIntoWindow(*field_, Qt::Key_End);
    TypeIntoWindow(*field_, "9");
    EXPECT_EQ(Text(), "1589");
    // Leaving and coming back by a tap: still the driver's text.
    TapField(*other_);
    TapAt(*field_, RightEnd());
    TypeIntoWindow(*field_, "0");
    EXPECT_EQ(Text(), "15890");
}

// A value the program puts in after the driver typed is the program's
// again, whichever way it comes.
TEST_F(TypeOverTest, KeysAfterTheProgramPutsAValueAgainTypeItOver)
{
    const struct {
        const char* how;
        std::function<void(QLineEdit&)> put;
    } cases[] = {
        {"put while the field has the focus", [](QLineEdit& field) { field.setText(QStringLiteral("7")); }},
        {"put without telling the field's watchers",
         [](QLineEdit& field) {
             const QSignalBlocker quiet(&field);
             field.setText(QStringLiteral("7"));
         }},
        {"the typed value kept after a refusal", [](QLineEdit& field) { TypeOver::MarkProgramValue(field); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TapField(*field_);
        TypeIntoWindow(*field_, "12");
        c.put(*field_);
        TapField(*field_);
        TypeIntoWindow(*field_, "3");
        EXPECT_EQ(Text(), "3");
    }
}

// A screen that repairs the text while it checks the key (a comma made a
// point, letters upper-cased) leaves the driver's typing the driver's.
TEST_F(TypeOverTest, RepairsWhileKeysAreCheckedStayTheDriversText)
{
    QObject::connect(field_, &QLineEdit::textChanged, field_, [this](const QString& text) {
        if (text.contains(QLatin1Char(','))) {
            const QSignalBlocker quiet(field_);
            field_->setText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
        } else if (text != text.toUpper()) {
            field_->setText(text.toUpper());
        }
    });
    TapField(*field_);
    TypeIntoWindow(*field_, "2,5a");
    EXPECT_EQ(Text(), "2.5A");
    TapField(*field_);
    EXPECT_FALSE(field_->hasSelectedText());
    TypeIntoWindow(*field_, "1");
    EXPECT_EQ(Text(), "12.5A");
}

}  // namespace
