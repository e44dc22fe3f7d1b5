#include "DailyInputFrame.h"

#include "measurements/BodyMetrics.h"
#include "measurements/DailyEntry.h"
#include "store/Clock.h"
#include "store/CurrentUser.h"
#include "store/Records.h"
#include "store/UserStore.h"
#include "store/Settings.h"
#include "ui/DateBox.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"
#include "ui/StatusLine.h"
#include "ui/UserBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The calculator glyph of calculatorButton, drawn in the entry images' style: white strokes on clear,
// at a device-pixel ratio so a sharp screen gets its own pixels.
QPixmap calculatorGlyph(bool down, qreal ratio)
{
    QPixmap pm(QSize(16, 16) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = down ? FrameStyle::skinDeep : FrameStyle::lineOnNavy;
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.75, 0.75, 10.5, 14.5), 2, 2);
    p.fillRect(QRectF(5, 3, 6, 3), ink);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(5 + col * 2.25, 7.5 + row * 2.25, 1.5, 1.5));
    return pm;
}

void replaceList(QComboBox* box, const QStringList& entries)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setEditText(text);
}

// Appends to the list without changing what the box shows.
void appendKeepingText(QComboBox* box, const QString& entry)
{
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->addItem(entry);
    box->setEditText(text);
}

} // namespace

DailyInputFrame::DailyInputFrame(UserStore& users, DayRecordStore& days, Settings& settings, CurrentUser& currentUser,
                         QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_settings(settings)
    , m_currentUser(currentUser)
{
    setObjectName(QStringLiteral("DailyInputFrame"));
    setFixedSize(424, 275);
    FrameStyle::apply(this);

    inputGroup = FrameStyle::groupBox(this, QStringLiteral("inputGroup"), QRect(8, 8, 297, 225), tr(" Input "));
    userLabel = FrameStyle::label(inputGroup, QStringLiteral("userLabel"), QPoint(32, 24), tr("User"));
    userBox = FrameStyle::comboBox(inputGroup, QStringLiteral("userBox"), QRect(32, 40, 217, 21));
    // The day under the user box; the value rows moved down to make room, 44 px apart.
    dateBox = new DateBox(inputGroup);
    dateBox->setObjectName(QStringLiteral("dateBox"));
    dateLabel = FrameStyle::label(inputGroup, QStringLiteral("dateLabel"), QPoint(32, 70), tr("Day"));
    // Named on its left, so that a screen reader says what the box is for, not the group's title.
    dateBox->setGeometry(dateLabel->geometry().right() + 7, 66, 121, 21);
    heightLabel = FrameStyle::label(inputGroup, QStringLiteral("heightLabel"), QPoint(48, 94), tr("Height"));
    heightBox = FrameStyle::comboBox(inputGroup, QStringLiteral("heightBox"), QRect(48, 110, 89, 21));
    heightUnitLabel = FrameStyle::label(inputGroup, QStringLiteral("heightUnitLabel"), QPoint(144, 118), tr("cm"));
    weightLabel = FrameStyle::label(inputGroup, QStringLiteral("weightLabel"), QPoint(48, 138), tr("Weight"));
    weightBox = FrameStyle::comboBox(inputGroup, QStringLiteral("weightBox"), QRect(48, 154, 89, 21));
    weightUnitLabel = FrameStyle::label(inputGroup, QStringLiteral("weightUnitLabel"), QPoint(144, 162), tr("kg"));
    caloriesLabel = FrameStyle::label(inputGroup, QStringLiteral("caloriesLabel"), QPoint(48, 182), tr("Calories"));

    calculatorButton = new QToolButton(inputGroup);
    calculatorButton->setObjectName(QStringLiteral("calculatorButton"));
    calculatorButton->setGeometry(24, 198, 23, 22);
    calculatorButton->setToolTip(tr("Calories calc"));
    calculatorButton->setFocusPolicy(Qt::NoFocus);
    QIcon glyph;
    for (qreal ratio : {1.0, 2.0}) {
        glyph.addPixmap(calculatorGlyph(false, ratio), QIcon::Normal, QIcon::Off);
        glyph.addPixmap(calculatorGlyph(true, ratio), QIcon::Active, QIcon::Off);
        glyph.addPixmap(calculatorGlyph(true, ratio), QIcon::Selected, QIcon::Off);
    }
    calculatorButton->setIcon(glyph);
    calculatorButton->setIconSize(QSize(16, 16));

    caloriesBox = FrameStyle::comboBox(inputGroup, QStringLiteral("caloriesBox"), QRect(48, 198, 89, 21));
    caloriesUnitLabel = FrameStyle::label(inputGroup, QStringLiteral("caloriesUnitLabel"), QPoint(144, 206), tr("cal"));

    resetButton = HoverButton::create(this, QStringLiteral("resetButton"), QRect(184, 240, 57, 20), tr("Reset"),
                                    tr("Reset form"), this, &DailyInputFrame::resetEntry);
    okButton = HoverButton::create(this, QStringLiteral("okButton"), QRect(248, 240, 57, 20), tr("Ok"),
                                    tr("Add data to base"), this, &DailyInputFrame::storeEntry);
    // The free strip left of the buttons, under the group box: a note goes on to a second line
    // before the date where the name leaves no room for it.
    statusLine = new StatusLine(this);
    statusLine->setGeometry(8, 236, 170, 32);

    // The value boxes offer earlier values in their drop-down lists but never complete the text
    // as it is typed: typing 58 with 58.5 in the history must store 58.
    for (QComboBox* box : {heightBox, weightBox, caloriesBox})
        box->setCompleter(nullptr);
    // Named as a person says them; otherwise a screen reader reads the group's title for each
    // box, or the user box by the name it holds.
    userBox->setAccessibleName(tr("User"));
    dateBox->setAccessibleName(tr("Day"));
    dateBox->lineEdit()->setAccessibleName(tr("Day"));
    // Where a combo box's name is its text (AT-SPI), the label relation still names it.
    for (auto [label, box] : {std::pair<QLabel*, QComboBox*>{userLabel, userBox}, {dateLabel, dateBox}, {heightLabel, heightBox}, {weightLabel, weightBox},
                              {caloriesLabel, caloriesBox}})
        label->setBuddy(box);
    heightBox->setAccessibleName(tr("Height (cm)"));
    weightBox->setAccessibleName(tr("Weight (kg)"));
    caloriesBox->setAccessibleName(tr("Calories"));
    calculatorButton->setAccessibleName(tr("Calories calculator"));

    UserBox::setUp(userBox);
    // What was typed is what is stored. The filter sits in front of each box and its editor, so
    // the box's own Return never runs; and a box that loses the focus must not swap its text for
    // a list entry that differs only in case ("john SMITH" for "John Smith", "1.5E3" for "1.5e3"),
    // which the combo box does when its editor reports the editing finished.
    for (QComboBox* box : {userBox, heightBox, weightBox, caloriesBox}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    }
    dateBox->installEventFilter(this);
    dateBox->lineEdit()->installEventFilter(this);
    setTabOrder(userBox, dateBox);
    setTabOrder(dateBox, heightBox);

    UserBox::onUserChange(userBox, this, [this] { userChanged(); });
    connect(calculatorButton, &QToolButton::clicked, this, &DailyInputFrame::showCalculator);
}

QStringList DailyInputFrame::items(const QComboBox* box)
{
    QStringList out;
    out.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

void DailyInputFrame::setHistories(const QStringList& heights, const QStringList& weights, const QStringList& calories)
{
    replaceList(heightBox, heights);
    replaceList(weightBox, weights);
    replaceList(caloriesBox, calories);
}

void DailyInputFrame::setCalories(const QString& calories)
{
    caloriesBox->setEditText(calories);
}

void DailyInputFrame::reloadOnShow()
{
    Messages::reportingFileErrors([this] { m_users.refresh(); });
    UserBox::fill(userBox, m_users, m_currentUser);
}

void DailyInputFrame::userChanged()
{
    const QString name = userBox->currentText();
    m_currentUser.setName(name);
    Messages::reportingFileErrors([&] { m_settings.writeCurrentUser(name); });
}

void DailyInputFrame::storeEntry()
{
    QString message = dateBox->takeTypedDay();
    if (!message.isEmpty()) {
        Messages::information(message);
        return;
    }
    const QString userName = userBox->currentText();
    const QDate day = dateBox->date();
    const QLocale locale;
    // With the point, as the file separates the history's entries with commas.
    const QString height = WithDecimalPoint(heightBox->currentText(), locale);
    const QString weight = WithDecimalPoint(weightBox->currentText(), locale);
    const QString calories = WithDecimalPoint(caloriesBox->currentText(), locale);
    const auto newText = [](const QComboBox* box, const QString& text) {
        return DailyEntry::isNewInHistory(items(box), text) ? QStringList{text} : QStringList{};
    };
    const InputHistories added{newText(heightBox, height), newText(weightBox, weight), newText(caloriesBox, calories)};
    const bool stored = Messages::reportingFileErrors([&] {
        message = DailyEntry::store(m_users, m_days, m_settings, userName, height, weight, calories, day, added);
    });
    if (!stored)
        return;
    if (!message.isEmpty()) {
        Messages::information(message);
        return;
    }
    // The profile's own spelling, whatever case was typed.
    const int profile = m_users.find(userName);
    const QString shownName = profile >= 0 ? displayName(m_users.at(profile)) : userName;
    statusLine->showMessage(
        tr("Stored for %1, %2").arg(shownName, StatusLine::shortDate(day, QLocale::system())));
    for (const auto& [box, texts] : {std::pair{heightBox, &added.heights}, std::pair{weightBox, &added.weights},
                                     std::pair{caloriesBox, &added.calories}}) {
        for (const QString& text : *texts)
            appendKeepingText(box, text);
    }
}

bool DailyInputFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            storeEntry();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DailyInputFrame::resetEntry()
{
    weightBox->setEditText(QString());
    heightBox->setEditText(QString());
    caloriesBox->setEditText(QString());
    dateBox->setDate(Clock::today());
}

void DailyInputFrame::showCalculator()
{
    emit calculatorRequested();
}
