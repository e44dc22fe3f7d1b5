/*
 * An editable combo box for one day, up to today, with a calendar in place of the usual list.
 * Typed text goes through parse() and takeTypedText(), a calendar choice through pick(), and the
 * Up and Down keys through keyPressEvent(); all three end in setDate(), which stores the day and
 * rewrites the text. setDate() itself is silent, and its callers here emit dayChanged(). m_day is
 * left invalid to mean today, so date() asks the clock each time.
 */
#include "DateBox.h"

#include "FocusRing.h"
#include "Fonts.h"
#include "FrameStyle.h"

#include "store/Clock.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QPainter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The short date form with the whole year: a year typed or shown with two digits would be read in
// the wrong century.
QString fullYearFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy". The test comes first because replacing inside "yyyy" would
    // double it to eight letters.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// The month arrows in the white strokes of the frames' small pictures, at each device-pixel ratio.
QIcon arrowIcon(bool back)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        // Drawn in a 12 by 12 grid whatever the ratio: at 2.0 the pixmap has 24 by 24 pixels, and
        // the painter scales the coordinates.
        QPixmap pm(QSize(12, 12) * ratio);
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(FrameStyle::lineOnNavy, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tip lies left of the tail for back (3.5 against 8) and right of it for forward (8.5
        // against 4).
        const qreal tip = back ? 3.5 : 8.5;
        const qreal tail = back ? 8 : 4;
        p.drawPolyline(QPolygonF{QPointF(tail, 2), QPointF(tip, 6), QPointF(tail, 10)});
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

DateBox::DateBox(QWidget* parent)
    : QComboBox(parent)
{
    // The look of the user boxes (FrameStyle::comboBox).
    setFont(Fonts::msSansSerif(11, true));
    // Must come before the uses of lineEdit() below, which is null while the box is not editable.
    setEditable(true);
    // Otherwise Enter would add the typed text to the combo box's own list.
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setFont(Fonts::msSansSerif(11, true));
    setCompleter(nullptr);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, FrameStyle::fieldFill);
    pal.setColor(QPalette::Text, FrameStyle::valueText);
    pal.setColor(QPalette::ButtonText, FrameStyle::valueText);
    pal.setColor(QPalette::Button, FrameStyle::paleBlue);
    pal.setColor(QPalette::Window, FrameStyle::paleBlue);
    pal.setColor(QPalette::Highlight, FrameStyle::skinLight);
    pal.setColor(QPalette::HighlightedText, FrameStyle::textOnNavy);
    setPalette(pal);
    // Leaving the box keeps what was typed: it is taken when the box loses the focus.
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    setToolTip(tr("The day of the entry"));
    showDay();
    // Last: the ring watches the edit line made above.
    FocusRing::attach(this);
}

QCalendarWidget* DateBox::calendar()
{
    makePopup();
    return m_calendar;
}

// Builds the calendar at first need and returns at once afterwards, so its signals and event
// filters are connected only once.
void DateBox::makePopup()
{
    if (m_popup)
        return;
    m_popup = new QFrame(this, Qt::Popup);
    m_calendar = new QCalendarWidget(m_popup);
    // The calendar drops down in the navy of the statistics date tree.
    m_popup->setObjectName(QStringLiteral("DateBoxPopup"));
    m_popup->setFrameShape(QFrame::Box);
    m_popup->setLineWidth(1);
    // Without this, the press on the box that closes the calendar could be replayed to the box and
    // open it again.
    m_popup->setAttribute(Qt::WA_NoMouseReplay);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    m_calendar->setObjectName(QStringLiteral("dateCalendar"));
    m_calendar->setFont(Fonts::msSansSerif(11, true));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    QPalette navy = m_calendar->palette();
    navy.setColor(QPalette::Base, FrameStyle::clNavy);
    navy.setColor(QPalette::AlternateBase, FrameStyle::clNavy);
    navy.setColor(QPalette::Window, FrameStyle::clNavy);
    navy.setColor(QPalette::Text, FrameStyle::textOnNavy);
    navy.setColor(QPalette::WindowText, FrameStyle::textOnNavy);
    navy.setColor(QPalette::ButtonText, FrameStyle::textOnNavy);
    navy.setColor(QPalette::Highlight, FrameStyle::skinLight);
    navy.setColor(QPalette::HighlightedText, FrameStyle::textOnNavy);
    navy.setColor(QPalette::Disabled, QPalette::Text, FrameStyle::skinLight);
    m_calendar->setPalette(navy);
    m_popup->setPalette(navy);
    // The first rule selects by object name, so the border goes to the popup frame and not to the
    // frames inside the calendar.
    m_popup->setStyleSheet(FrameStyle::sheet(
        "QFrame#DateBoxPopup { background: @clNavy; border: 1px solid @skinLight; }"
        "QCalendarWidget QWidget#qt_calendar_navigationbar { background: @skinDeep; }"
        "QCalendarWidget QToolButton { color: @textOnNavy; background: transparent; border: none;"
        " padding: 2px 4px; font-weight: bold; }"
        "QCalendarWidget QToolButton:hover { background: @skinLight; }"
        "QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }"
        "QCalendarWidget QSpinBox { color: @valueText; background: @fieldFill; selection-background-color: @skinLight; }"
        "QCalendarWidget QMenu { color: @valueText; background: @fieldFill; }"
        "QCalendarWidget QAbstractItemView { background: @clNavy; outline: 0;"
        " selection-color: @textOnNavy; selection-background-color: @skinLight; }"));
    // Every day in white, the weekend too, the names of the days on the navigation bar's
    // blue; the days after today are greyed as they are shown (showPopup).
    QTextCharFormat plain;
    plain.setForeground(FrameStyle::textOnNavy);
    for (const Qt::DayOfWeek day : {Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday, Qt::Saturday,
                                    Qt::Sunday})
        m_calendar->setWeekdayTextFormat(day, plain);
    QTextCharFormat header = plain;
    header.setBackground(FrameStyle::skinDeep);
    m_calendar->setHeaderTextFormat(header);
    // The buttons are found by the names Qt gives them inside the calendar. If one is not found,
    // it keeps its standard arrow.
    if (auto* back = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        back->setIcon(arrowIcon(true));
    if (auto* on = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        on->setIcon(arrowIcon(false));
    // Key presses go to the widget with the focus, which may be the day table inside the calendar,
    // so both are watched for Escape.
    m_calendar->installEventFilter(this);
    if (auto* days = m_calendar->findChild<QTableView*>())
        days->installEventFilter(this);
    // One choice can raise both signals. The second call of pick() finds the day already set, so
    // dayChanged() is not emitted again.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateBox::pick);
}

QDate DateBox::date() const
{
    return m_day.isValid() ? m_day : Clock::today();
}

void DateBox::setDate(const QDate& day)
{
    // Today, a later day and an invalid one are all stored as an invalid QDate. A box left on
    // today therefore moves on with the clock after midnight, while an earlier day stays fixed.
    m_day = day.isValid() && day < Clock::today() ? day : QDate();
    showDay();
}

void DateBox::showDay()
{
    setEditText(caption(date(), Clock::today(), QLocale::system()));
}

QString DateBox::caption(const QDate& day, const QDate& today, const QLocale& locale)
{
    if (day == today)
        return tr("Today");
    return locale.toString(day, fullYearFormat(locale));
}

// Gives an invalid date for text that fits no format. A day after today can come back, and the
// caller has to refuse it.
QDate DateBox::parse(const QString& text, const QDate& today, const QLocale& locale)
{
    const QString typed = text.trimmed();
    // The English word is accepted beside the translated one, whatever the language of the
    // program.
    if (typed.compare(tr("Today"), Qt::CaseInsensitive) == 0
        || typed.compare(QLatin1String("Today"), Qt::CaseInsensitive) == 0)
        return today;
    // The four-digit form is tried first, so the century is worked out only for text that lacks
    // one.
    for (const QString& format : {fullYearFormat(locale), locale.dateFormat(QLocale::ShortFormat),
                                  QStringLiteral("yyyy-MM-dd")}) {
        QDate day = locale.toDate(typed, format);
        // A two-digit year is of the hundred years up to today.
        if (day.isValid() && !format.contains(QLatin1String("yyyy")) && day.year() < 2000)
            day = day.addYears(100);
        // With today in 2025, a year read as 1924 becomes 2024 and stays, while 1960 becomes 2060,
        // lies after today and goes back to 1960.
        if (day.isValid() && !format.contains(QLatin1String("yyyy")) && day > today)
            day = day.addYears(-100);
        if (day.isValid())
            return day;
    }
    return {};
}

// Gives true when the text names a day up to today, even if it is the day already set. On false,
// both the text and the stored day stay as they were, so the person can correct the typing. The
// future pointer may be null.
bool DateBox::takeTypedText(bool* future)
{
    const QDate today = Clock::today();
    const QDate day = parse(currentText(), today, QLocale::system());
    if (future)
        *future = day.isValid() && day > today;
    if (!day.isValid() || day > today)
        return false;
    // Compared before setDate(), after which date() would already give the new day.
    const bool changed = day != date();
    setDate(day);
    if (changed)
        emit dayChanged();
    return true;
}

// Gives an empty string when the text was taken, otherwise the message to show: one for a day
// after today, the other for text that can't be read as a day.
QString DateBox::takeTypedDay()
{
    bool future = false;
    if (takeTypedText(&future))
        return {};
    return future ? tr("The Date can't be after today.") : tr("Please ReEnter the Date.");
}

void DateBox::pick(const QDate& day)
{
    hidePopup();
    // A refused day, or the one already set, only puts the caption back, which also replaces
    // half-typed text.
    if (day.isValid() && day <= Clock::today() && day != date()) {
        setDate(day);
        emit dayChanged();
    } else {
        showDay();
    }
    // With everything selected, the next key typed replaces the whole day.
    lineEdit()->selectAll();
}

void DateBox::showPopup()
{
    makePopup();
    const QDate today = Clock::today();
    // The calendar opens on the day just typed; text that can't be read leaves it on the last day
    // taken.
    takeTypedText();
    // Set at each opening, as the program may run past midnight, and before setSelectedDate(),
    // which a maximum left from yesterday would keep from reaching today.
    m_calendar->setMaximumDate(today);
    QTextCharFormat later;
    later.setForeground(FrameStyle::skinLight);
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat()); // those greyed when shown before
    // With today on 10 May, the days from 11 May to 21 June are greyed.
    for (int d = 1; d <= 42; ++d)
        m_calendar->setDateTextFormat(today.addDays(d), later);
    m_calendar->setSelectedDate(date());
    m_calendar->setCurrentPage(date().year(), date().month());
    // The calendar is at least as wide as the box.
    const QSize size = m_popup->sizeHint().expandedTo(QSize(width(), 0));
    QPoint below = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // Too low for the screen, the calendar goes above the box: with the box's top at 700 and a
        // calendar 200 high, it starts at 500.
        if (below.y() + size.height() > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // Kept within the screen's sides. The inner qMax stops the upper limit from falling below
        // the lower one when the calendar is wider than the screen; it then starts at the left
        // edge.
        below.setX(qBound(area.left(), below.x(), qMax(area.left(), area.right() - size.width())));
    }
    m_popup->setGeometry(QRect(below, size));
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys of the numeric keypad carry KeypadModifier, which is ignored here. With another
    // modifier, such as Alt+Down, the key goes to the combo box.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    int days = 0;
    if (plain && event->key() == Qt::Key_Up)
        days = 1;
    else if (plain && event->key() == Qt::Key_Down)
        days = -1;
    if (days == 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // A day on or back, never past today.
    takeTypedText();
    // The step starts from the typed day if it could be taken, otherwise from the last one set.
    const QDate day = date().addDays(days);
    if (day <= Clock::today()) {
        setDate(day);
        emit dayChanged();
    }
    lineEdit()->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the calendar also takes the focus away, and the text is then left alone. Text that
    // can't be taken stays as typed.
    if (!(m_popup && m_popup->isVisible()) && takeTypedText())
        showDay();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && m_popup && m_popup->isVisible()) {
        // Closes the calendar without choosing a day and gives the focus back to the box.
        // Returning true keeps the key from going further, for instance to a dialog that Escape
        // would close.
        hidePopup();
        setFocus(Qt::PopupFocusReason);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}
