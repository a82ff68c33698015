#pragma once
// Times the entry of a code field for the scan-speed rule (ScanSpeed): each
// change of the field's text at the clock's tick. Text that the field gets
// from the clipboard (the paste key, the middle button) is marked as
// pasted, so that it counts as typed; the field offers no context menu to
// paste from.
#include "foundation/ScanSpeed.h"

#include <QObject>

#include <string>

class QLineEdit;

class CScanEntryTiming : public QObject {
public:
    explicit CScanEntryTiming(QLineEdit& field);

    // The next change starts a new entry.
    void Reset() { speed_.Reset(); }
    bool IsTiming() const { return speed_.IsTiming(); }
    // "Y" when the field's current text came at the reader's speed.
    std::string Flag() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnChange();

    QLineEdit& field_;
    ScanSpeed speed_;
    bool pasting_ = false;
};
