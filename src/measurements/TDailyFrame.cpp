/*
 * Takes a height, a weight and calories for a user from editable boxes and stores them as the
 * record of the current day. The texts go as typed to DailyEntry::store(), which answers with a
 * message when the entry is refused; an empty answer lets new values join the drop-down lists,
 * which are then written to the settings. Return in a box takes the same path through
 * eventFilter(). The stores and settings are held by reference, so they have to outlive the frame.
 */
#include "TDailyFrame.h"

#include "measurements/DailyEntry.h"
#include "shell/FrameStyle.h"
#include "shell/Messages.h"
#include "shell/TSelButton.h"
#include "shell/UserBox.h"
#include "store/Clock.h"
#include "store/Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The calculator glyph of SpeedButton1, drawn in the entry images' style: white strokes on clear,
// at a device-pixel ratio so a sharp screen gets its own pixels.
QPixmap calculatorGlyph(bool down, qreal ratio)
{
    // At ratio 2 the pixmap has 32 by 32 pixels, yet everything below still draws in 16 by 16
    // units, because the ratio is set before the painter starts.
    QPixmap pm(QSize(16, 16) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = down ? QColor(0x1C, 0x2F, 0x7A) : Qt::white;
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    // The pen is 1.5 wide and centred on the edge, so the outline spans 2 to 14 across and 0 to 16
    // down and just fits the pixmap.
    p.drawRoundedRect(QRectF(2.75, 0.75, 10.5, 14.5), 2, 2);
    p.fillRect(QRectF(5, 3, 6, 3), ink);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Nine keys of 1.5 units at steps of 2.25: the columns start at 5, 7.25 and 9.5, so the last
    // one ends at 11, flush with the right edge of the display bar above.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(5 + col * 2.25, 7.5 + row * 2.25, 1.5, 1.5));
    return pm;
}

// Swaps the list but keeps what the user has typed. clear() empties the edit text too, and the
// first entry added to an empty box becomes the current one, so the text is saved first and put
// back last. The blocker keeps the box from signalling these passing states.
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
    // Needed mainly for an empty list, where the added entry would become current and could
    // replace the text.
    const QSignalBlocker blocker(box);
    const QString text = box->currentText();
    box->addItem(entry);
    box->setEditText(text);
}

} // namespace

TDailyFrame::TDailyFrame(UserStore& users, DayRecordStore& days, Settings& settings, const CurrentUser& currentUser,
                         QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_settings(settings)
    , m_currentUser(currentUser)
{
    setObjectName(QStringLiteral("TDailyFrame"));
    setFixedSize(424, 275);
    FrameStyle::apply(this);

    GroupBox1 = FrameStyle::groupBox(this, QStringLiteral("GroupBox1"), QRect(8, 8, 297, 225), QStringLiteral(" Input "));
    Label5 = FrameStyle::label(GroupBox1, QStringLiteral("Label5"), QPoint(32, 24), QStringLiteral("User"));
    UsersList = FrameStyle::comboBox(GroupBox1, QStringLiteral("UsersList"), QRect(32, 40, 217, 21));
    Label1 = FrameStyle::label(GroupBox1, QStringLiteral("Label1"), QPoint(48, 72), QStringLiteral("Height"));
    He = FrameStyle::comboBox(GroupBox1, QStringLiteral("He"), QRect(48, 88, 89, 21));
    Label4 = FrameStyle::label(GroupBox1, QStringLiteral("Label4"), QPoint(144, 96), QStringLiteral("cm"));
    Label2 = FrameStyle::label(GroupBox1, QStringLiteral("Label2"), QPoint(48, 120), QStringLiteral("Weight"));
    We = FrameStyle::comboBox(GroupBox1, QStringLiteral("We"), QRect(48, 136, 89, 21));
    Label6 = FrameStyle::label(GroupBox1, QStringLiteral("Label6"), QPoint(144, 144), QStringLiteral("kg"));
    Label3 = FrameStyle::label(GroupBox1, QStringLiteral("Label3"), QPoint(48, 168), QStringLiteral("Calories"));

    SpeedButton1 = new QToolButton(GroupBox1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(24, 184, 23, 22);
    SpeedButton1->setToolTip(QStringLiteral("Calories calc"));
    // Clicking the button leaves the focus, and so the typing position, in the box that had it.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    QIcon glyph;
    // Each state gets a pixmap for ratio 1 and one for ratio 2, from which QIcon picks by screen.
    // The dark variant serves the active and selected states.
    for (qreal ratio : {1.0, 2.0}) {
        glyph.addPixmap(calculatorGlyph(false, ratio), QIcon::Normal, QIcon::Off);
        glyph.addPixmap(calculatorGlyph(true, ratio), QIcon::Active, QIcon::Off);
        glyph.addPixmap(calculatorGlyph(true, ratio), QIcon::Selected, QIcon::Off);
    }
    SpeedButton1->setIcon(glyph);
    SpeedButton1->setIconSize(QSize(16, 16));

    Cal = FrameStyle::comboBox(GroupBox1, QStringLiteral("Cal"), QRect(48, 184, 89, 21));
    Label7 = FrameStyle::label(GroupBox1, QStringLiteral("Label7"), QPoint(144, 192), QStringLiteral("cal"));

    SelButton1 = TSelButton::create(this, QStringLiteral("SelButton1"), QRect(184, 240, 57, 20), QStringLiteral("Reset"),
                                    QStringLiteral("Reset form"), [this] { SelButton1Click(); });
    SelButton2 = TSelButton::create(this, QStringLiteral("SelButton2"), QRect(248, 240, 57, 20), QStringLiteral("Ok"),
                                    QStringLiteral("Add data to base"), [this] { SelButton2Click(); });

    // The value boxes offer earlier values in their drop-down lists but never complete the text
    // as it is typed: typing 58 with 58.5 in the history must store 58.
    for (QComboBox* box : {He, We, Cal})
        box->setCompleter(nullptr);

    UserBox::setUp(UsersList);
    // What was typed is what is stored. The filter sits in front of each box and its editor, so
    // the box's own Return never runs; and a box that loses the focus must not swap its text for
    // a list entry that differs only in case ("john SMITH" for "John Smith", "1.5E3" for "1.5e3"),
    // which the combo box does when its editor reports the editing finished.
    for (QComboBox* box : {UsersList, He, We, Cal}) {
        // Both are watched because a key press goes to whichever of the two has the focus. All
        // four boxes have to be editable by now, as lineEdit() is null otherwise; an editor set
        // later would have neither the filter nor the disconnect.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    }

    UserBox::onUserChange(UsersList, this, [this] { UsersListChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &TDailyFrame::SpeedButton1Click);
}

// Keeps the list's order, so a history read by setHistories() and written back by
// SelButton2Click() does not get shuffled.
QStringList TDailyFrame::items(const QComboBox* box)
{
    QStringList out;
    out.reserve(box->count());
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

void TDailyFrame::setHistories(const QStringList& heights, const QStringList& weights, const QStringList& calories)
{
    replaceList(He, heights);
    replaceList(We, weights);
    replaceList(Cal, calories);
}

// Refreshes the user box only; the values typed in He, We and Cal stay as they were left.
void TDailyFrame::reloadOnShow()
{
    UserBox::reload(UsersList, m_users, m_currentUser);
}

// Stores the text as it stands, without checking that such a user exists, so a half-typed name can
// be written on the way to a full one.
void TDailyFrame::UsersListChange()
{
    m_settings.writeCurrentUser(UsersList->currentText());
}

void TDailyFrame::SelButton2Click()
{
    // An empty message means the entry was stored. The boxes are not cleared afterwards, so
    // another "Ok" submits the same values again.
    const QString message = DailyEntry::store(m_users, m_days, UsersList->currentText(), He->currentText(),
                                              We->currentText(), Cal->currentText(), Clock::today());
    if (!message.isEmpty()) {
        Messages::information(message);
        return;
    }
    // Comes after the store, so a refused value never enters a history. New values go to the end:
    // 58.5 added to 58 and 59 gives 58, 59, 58.5.
    for (QComboBox* box : {He, We, Cal}) {
        const QString text = box->currentText();
        if (DailyEntry::isNewInHistory(items(box), text))
            appendKeepingText(box, text);
    }
    // Writes all three lists in full, even when none of them has grown.
    m_settings.writeInputHistory(items(He), items(We), items(Cal));
}

bool TDailyFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier, which is masked out so that it
        // counts as plain. With Shift, Ctrl or Alt held, the key goes on to the box.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            SelButton2Click();
            // Consumes the key, so neither the box nor a parent acts on the same Return again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Empties the three value boxes but keeps their lists and the chosen user; nothing stored changes.
void TDailyFrame::SelButton1Click()
{
    We->setEditText(QString());
    He->setEditText(QString());
    Cal->setEditText(QString());
}

// Only passes the request on; opening the calculator is up to whoever is connected to the signal.
void TDailyFrame::SpeedButton1Click()
{
    emit calculatorRequested();
}
