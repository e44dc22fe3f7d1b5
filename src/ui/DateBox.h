#pragma once
// The day an entry is for: a box in the look of the user boxes that reads "Today" while it holds
// today and a short date otherwise, typed or picked from a small navy calendar. It never holds a
// day after today. A box that holds today goes on holding today when the clock passes midnight.

#include <QComboBox>
#include <QDate>

class QCalendarWidget;
class QFrame;
class QLocale;

class DateBox : public QComboBox {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The day held: today, as the clock says it now, while the box holds today.
    QDate date() const;
    bool holdsToday() const { return !m_day.isValid(); }
    // Today, or a day on or after it, makes the box hold today; an invalid date does too.
    void setDate(const QDate& day);

    // Takes what was typed: true when it names a day (a short date, a full date, yyyy-MM-dd or
    // "Today") no later than today, which the box then holds and shows. Otherwise the text stays
    // for the person to mend, and `future` says whether it named a later day.
    bool takeTypedText(bool* future = nullptr);
    // The same, giving the message for a text it cannot take: empty when taken.
    QString takeTypedDay();

    // "Today" for today, otherwise the day in the short date form of `locale`, with the whole year.
    static QString caption(const QDate& day, const QDate& today, const QLocale& locale);
    // What a typed text names: an invalid date when nothing.
    static QDate parse(const QString& text, const QDate& today, const QLocale& locale);

    // The drop-down's calendar, made when first needed.
    QCalendarWidget* calendar();
    void showPopup() override;
    void hidePopup() override;

signals:
    // The day changed by the person: typed, stepped or picked.
    void dayChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDay();
    void pick(const QDate& day);
    void makePopup();

    QDate m_day; // invalid while the box holds today
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
