// The dialog base's Enter and Escape, pressed as real keys in the field that
// has the focus: a dialog that takes them runs its OK on Enter with the input
// panel down and rejects on Escape, never through a default button; one that
// does not keeps the keys of any dialog.
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogBase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class KeyedDialog : public CDialogBase {
public:
    explicit KeyedDialog(bool takesKeys) : CDialogBase(nullptr)
    {
        field = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        connect(ok, &QPushButton::clicked, this, [this] { ++okPresses; });
        if (takesKeys)
            TakeEnterAndEscape([this] { ++enters; }, {ok, cancel});
        // The default button's mark is the dialog's to keep (the signature
        // dialogs keep it on OK for their scripts).
        ok->setDefault(true);
    }

    void reject() override { ++rejects; }

    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    int enters = 0;
    int okPresses = 0;
    int rejects = 0;
};

TEST(DialogBaseTest, EnterAndEscapeAreTheDialogsOwnKeysOnlyWhenTaken)
{
    struct Case {
        const char* name;
        bool takesKeys;
        int key;
        int enters;
        int okPresses;
        int rejects;
        bool panelAfter;
    };
    const Case cases[] = {
        {"Return taken", true, Qt::Key_Return, 1, 0, 0, false},
        {"keypad Enter taken", true, Qt::Key_Enter, 1, 0, 0, false},
        {"Escape taken", true, Qt::Key_Escape, 0, 0, 1, true},
        {"other key", true, Qt::Key_A, 0, 0, 0, true},
        {"Return not taken", false, Qt::Key_Return, 0, 1, 0, true},
        {"Escape not taken", false, Qt::Key_Escape, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedDialog dialog(c.takesKeys);
        dialog.show();
        dialog.activateWindow();
        dialog.field->setFocus();
        InputPanel::Instance().Show();
        QTest::keyClick(dialog.field, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(dialog.enters, c.enters);
        EXPECT_EQ(dialog.okPresses, c.okPresses);
        EXPECT_EQ(dialog.rejects, c.rejects);
        EXPECT_EQ(InputPanel::Instance().IsShown(), c.panelAfter);
        InputPanel::Instance().Hide();
    }
}

}  // namespace
