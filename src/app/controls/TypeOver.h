#pragma once
// A field that shows a value the program put there (a count, a mileage, a
// quantity, a price, a proposed wearer number) is typed over: when it gets
// the focus, by a tap or a key, and at every tap on it, its whole text is
// selected, so that the driver's first key replaces the value instead of
// adding digits beside it ("60", a tap and "58" must never make 6058). Once
// the driver has typed, the text is the driver's: taps and keys move the
// caret as usual. A text the program puts in afterwards (another line's
// value, a refused entry's kept value) is the program's again.
//
// The helper watches the field's own events and signals; a field opts in
// with Attach and needs nothing else. Repairs that a screen makes while it
// checks a key (a comma made a point, a third decimal cut) stay the
// driver's typing.
#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;

class TypeOver : public QObject {
    Q_OBJECT
public:
    // The field is typed over from now on; the helper lives as long as it.
    static void Attach(QLineEdit& field);
    // The field's text is the program's again, though the driver typed it
    // (the value kept after a refusal): whole text selected when the field
    // has the focus, and taps keep it so. Nothing for a field not attached.
    static void MarkProgramValue(QLineEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypeOver(QLineEdit& field);
    static TypeOver* Of(const QLineEdit& field);

    bool ShowsProgramValue() const;
    bool TakeTap(const QEvent& event);
    void OnTextChanged();

    QLineEdit& field_;
    // The text as the driver's last edit left it, repairs made while the
    // key was handled included; none before the driver types.
    std::optional<QString> driverText_;
    // A key that edits the text is being handled by the field.
    bool editKey_ = false;
    // The left button went down on the field while it showed the
    // program's value: its moves and its release are taken too.
    bool tapTaken_ = false;
};
