#pragma once
// A date field of the contract screens: a check box that says whether the
// field holds a date, and the date with a calendar drop-down. Without a
// date the field shows nothing and reads as "". Ticking the box gives the
// field its default date.
#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QDate;
class QDateEdit;

class CContractDateField : public QWidget {
public:
    // The field is named "c<id>", as its template control.
    CContractDateField(QWidget* parent, int id);

    // The date that ticking the box gives (asked at each tick).
    void SetDefaultDate(std::function<QDate()> date) { defaultDate_ = std::move(date); }
    void SetDate(const QDate& date);
    void SetNoDate();
    bool HasDate() const;
    // "yyyyMMdd", or "" without a date.
    std::string Text() const;

    // The driver changed the field (ticked, cleared or picked a day).
    std::function<void()> onChanged;
    // The driver is done with a dated field: its calendar closed or the
    // focus left it.
    std::function<void()> onCommitted;

    QCheckBox* Box() const { return box_; }
    QDateEdit* Edit() const { return edit_; }

private:
    void OnTicked(bool ticked);

    QCheckBox* box_;
    QDateEdit* edit_;
    std::function<QDate()> defaultDate_;
    bool setting_ = false;
};
