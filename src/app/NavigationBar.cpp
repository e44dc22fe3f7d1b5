/*
 * Draws and runs a navigation bar of stacked pages, each a header button with a list of painted
 * picture-and-text entries below it. A click on a header changes the active page, and a timer
 * slides the headers from where they stand to their new places while the lists take whatever room
 * lies between them. Mouse, keyboard and assistive technology all open an entry through the list's
 * activate, whose signal the bar passes on with the page number added. The accessible classes read
 * the lists' and headers' live state, and their factory is installed by both widget constructors.
 */
#include "NavigationBar.h"

#include "ui/FocusMark.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/ImageButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>

namespace {

constexpr int kTopMargin = 10;   // the separation above the first entry
constexpr int kEntryGap = 20;    // between one entry's text and the next picture
constexpr int kTextGap = 3;      // between a picture and its text
constexpr int kImageSize = 16;
constexpr int kFocusMarkWidth = 2;
const QColor& kFocusAccent = FrameStyle::accent; // seen on navy

// The entries are painted, not widgets: assistive technology sees the list as a list whose
// items are the entries, each named by its text and pressed like a button.
class EntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EntryAccessible(NavigationList* list, int index)
        : m_list(list)
        , m_index(index)
    {
    }

    // The list is held by a QPointer, so an interface that outlives its list turns invalid instead
    // of reaching a dead widget. The index needs no lower check because ListAccessible::child
    // refuses negative ones before making an entry.
    bool isValid() const override { return m_list && m_index < m_list->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_list->entryText(m_index);
        if (t == QAccessible::Description)
            return m_list->entryDescription(m_index);
        return {};
    }

    // Assistive technology works in screen coordinates, so the corner is mapped from the list
    // while the size stays as it is.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_list->entryRect(m_index);
        return QRect(m_list->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !isValid() || !m_list->isVisible();
        s.hotTracked = isValid() && m_list->hotIndex() == m_index;
        s.focusable = true;
        s.focused = isValid() && m_list->hasFocus() && m_list->currentIndex() == m_index;
        return s;
    }

    // The cast comes before the conversion to void*: the action interface is the second base class
    // and lies at another address than the object itself, so a plain this would hand out a wrong
    // pointer.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction())
            m_list->activate(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<NavigationList> m_list;
    int m_index;
};

// Makes the entry interfaces on demand and keeps their ids by index, so that asking twice for an
// entry gives the same object.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(NavigationList* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    // The entries have no QObject whose end would remove them from Qt's registry, so they are
    // deleted here by id.
    ~ListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }

    // An index out of range gives null, which childAt and focusChild rely on: they pass on the -1
    // that stands for no entry. Registering hands the new interface to Qt's registry, so just its
    // id is kept.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto found = m_entries.constFind(index); found != m_entries.cend())
            return QAccessible::accessibleInterface(*found);
        auto* entry = new EntryAccessible(list(), index);
        m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }

    // Compares pointers, which works because child returns the same registered interface for an
    // index each time. An entry not yet asked for is not found and gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        return child(list()->entryAt(list()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface* focusChild() const override
    {
        return list()->hasFocus() ? child(list()->currentIndex()) : nullptr;
    }

private:
    NavigationList* list() const { return static_cast<NavigationList*>(widget()); }

    // Mutable because child is const in Qt's interface and yet fills this on first use.
    mutable QHash<int, QAccessible::Id> m_entries;
};

// A page header is read as a page tab, selected while its page is open, pressed to open it.
class HeaderAccessible : public QAccessibleWidget {
public:
    explicit HeaderAccessible(ImageButton* header)
        : QAccessibleWidget(header, QAccessible::PageTab)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    // Pressing goes through click, so it takes the same path as the mouse: the clicked signal,
    // then setActivePage.
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    ImageButton* button() const { return static_cast<ImageButton*>(widget()); }
};

// Goes by the object's real type and ignores the class name passed in. The navigationHeader
// property tells page headers from other image buttons; null leaves an object to Qt's other
// factories.
QAccessibleInterface* accessibleFactory(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<NavigationList*>(object))
        return new ListAccessible(list);
    if (auto* header = qobject_cast<ImageButton*>(object); header && header->property("navigationHeader").toBool())
        return new HeaderAccessible(header);
    return nullptr;
}

void installAccessibleFactory()
{
    // The static initialiser runs once however many lists and bars are built, so the factory is
    // not installed twice; the comma expression merely gives it a value.
    static const bool installed = (QAccessible::installFactory(accessibleFactory), true);
    Q_UNUSED(installed);
}

} // namespace

NavigationList::NavigationList(QWidget* parent)
    : QWidget(parent)
{
    installAccessibleFactory();
    // Without tracking, move events arrive only while a button is held, and entries would not
    // light up under a passing pointer.
    setMouseTracking(true);
    // By Tab only: a click on the window's pictures leaves the keyboard where the typing is.
    setFocusPolicy(Qt::TabFocus);
    setFont(Fonts::msSansSerif(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FrameStyle::clNavy);
    pal.setColor(QPalette::WindowText, FrameStyle::textOnNavy);
    setPalette(pal);
}

void NavigationList::setTransparent(bool transparent)
{
    m_transparent = transparent;
    setAutoFillBackground(!transparent);
    update();
}

int NavigationList::addEntry(const QString& text, int imageIndex)
{
    m_entries.append({text, imageIndex});
    // The first entry becomes the current one, so the keyboard has a place to start; -1 remains
    // only while the list is empty.
    if (m_current < 0)
        m_current = 0;
    update();
    return count() - 1;
}

// An index out of range is ignored, not clamped. The arrow keys count on this: Up on entry 0 asks
// for -1 and stays where it is, as does Down on the last entry.
void NavigationList::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    update();
    // The focus stays on the same widget when the current entry changes, so Qt reports nothing by
    // itself; the event names the entry as a child by the index ListAccessible uses.
    if (hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

// Entries follow each other at a fixed pitch. With a font 14 pixels high it is 16 + 3 + 14 + 20 =
// 53, so the pictures start at 10, 63 and 116.
QRect NavigationList::imageRect(int index) const
{
    const int textHeight = fontMetrics().height();
    const int y = kTopMargin + index * (kImageSize + kTextGap + textHeight + kEntryGap);
    return QRect((width() - kImageSize) / 2, y, kImageSize, kImageSize);
}

// The area that reacts to the mouse: the picture with 3 pixels around it, joined with the text
// widened by 2 on either side. QRect::bottom is the last row inside, hence the + 1: a picture at
// 10 ends at row 25 and its text starts at 29.
QRect NavigationList::entryRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const QRect image = imageRect(index);
    const QFontMetrics fm = fontMetrics();
    const int tw = fm.horizontalAdvance(m_entries[index].text);
    const QRect text((width() - tw) / 2 - 2, image.bottom() + 1 + kTextGap, tw + 4, fm.height());
    return image.adjusted(-3, -3, 3, 3) | text;
}

// Gives -1 between entries and beside them, which setHot takes as no entry lit.
int NavigationList::entryAt(const QPoint& pos) const
{
    for (int i = 0; i < count(); ++i)
        if (entryRect(i).contains(pos))
            return i;
    return -1;
}

void NavigationList::setHot(int index)
{
    if (index == m_hot)
        return;
    m_hot = index;
    update();
}

void NavigationList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = fontMetrics();
    for (int i = 0; i < count(); ++i) {
        const Entry& entry = m_entries[i];
        const QRect image = imageRect(i);
        if (i == m_hot) {
            // The half pixel puts the one-pixel outline on pixel centres, so it is drawn sharp and
            // stays inside the area entryRect reports.
            const QRectF plate = QRectF(image.adjusted(-3, -3, 3, 3)).adjusted(0.5, 0.5, -0.5, -0.5);
            QColor fill = m_hotTrack;
            fill.setAlpha(i == m_pressed ? 200 : 70);
            p.setBrush(fill);
            p.setPen(m_hotTrack);
            p.drawRoundedRect(plate, 3, 3);
        }
        // Without an image list, or with an index outside it, the entry shows its text alone. The
        // picture shifts by a pixel only while the pressed entry is also under the pointer, so
        // dragging off it takes the pressed look away.
        if (m_images && entry.imageIndex >= 0 && entry.imageIndex < m_images->size())
            p.drawPixmap(image.translated(i == m_pressed && i == m_hot ? QPoint(1, 1) : QPoint()),
                         m_images->at(entry.imageIndex));
        p.setPen(FrameStyle::textOnNavy);
        p.drawText(QRect(0, image.bottom() + 1 + kTextGap, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   entry.text);
    }
    if (isFocusVisible() && m_current >= 0) {
        const int r = kFocusMarkWidth;
        // The frame is cut to the widget first, since a long text can reach past its edges, then
        // drawn in by half the pen width because a pen paints on both sides of its path.
        const QRectF mark = QRectF(entryRect(m_current).adjusted(-r, -r, r, r) & rect())
                                .adjusted(r / 2.0, r / 2.0, -r / 2.0, -r / 2.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kFocusAccent, r));
        p.drawRoundedRect(mark, 3, 3);
    }
}

void NavigationList::keyPressEvent(QKeyEvent* event)
{
    // The first key pressed brings up the focus mark, even if the focus came in without showing
    // it.
    if (!m_focusVisible) {
        m_focusVisible = true;
        update();
    }
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentIndex(m_current - 1);
        break;
    case Qt::Key_Down:
        setCurrentIndex(m_current + 1);
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Held down, the key opens the frame once, not once per repeat.
        if (!event->isAutoRepeat())
            activate(m_current);
        break;
    default:
        // Other keys go to the base class, and the return skips the accept below so that a parent
        // widget can still get them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void NavigationList::focusInEvent(QFocusEvent* event)
{
    m_focusVisible = FocusMark::shownAfterFocusIn(event->reason(), m_focusVisible);
    QWidget::focusInEvent(event);
    update();
}

void NavigationList::focusOutEvent(QFocusEvent* event)
{
    m_focusVisible = FocusMark::shownAfterFocusOut(event->reason(), m_focusVisible);
    QWidget::focusOutEvent(event);
    update();
}

void NavigationList::mouseMoveEvent(QMouseEvent* event)
{
    setHot(entryAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void NavigationList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = entryAt(event->position().toPoint());
        // A press may come without a move before it, so the entry is lit here as well.
        setHot(m_pressed);
        update();
    }
    QWidget::mousePressEvent(event);
}

void NavigationList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Kept aside and cleared before activate, whose signal can run other code; the list is then no
    // longer in its pressed state. The entry opens only if the button is released over the one it
    // was pressed on.
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    if (pressed >= 0 && entryAt(event->position().toPoint()) == pressed)
        activate(pressed);
}

// Emits even when the entry is already the current one, as setCurrentIndex returning early does
// not stop the signal; a frame can so be opened again from the same entry.
void NavigationList::activate(int index)
{
    if (index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    emit entryActivated(index);
}

QString NavigationList::entryDescription(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return tr("Opens %1").arg(m_entries[index].text);
}

void NavigationList::leaveEvent(QEvent* event)
{
    setHot(-1);
    QWidget::leaveEvent(event);
}

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent)
{
    installAccessibleFactory();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FrameStyle::clNavy);
    setPalette(pal);
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &NavigationBar::step);
}

NavigationList* NavigationBar::addPage(const QString& headerName, const QString& listName, const QString& normalPicture,
                                 const QString& downPicture, const QString& hint)
{
    const int page = pageCount();
    auto* header = ImageButton::create(this, headerName, QRect(0, 0, width(), HeaderHeight), normalPicture,
                                       downPicture, hint);
    header->setCheckable(true);
    header->setAccessibleDescription(tr("Opens the %1 page of the navigation bar").arg(hint));
    header->setFont(Fonts::msSansSerif(11, false));
    header->setProperty("navigationHeader", true);
    // Naming the button may already have made its plain button interface; it is read as a tab.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(header);
        made && made->role() != QAccessible::PageTab)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // The page number is fixed when the page is added, which holds because pages are only appended
    // here.
    connect(header, &QAbstractButton::clicked, this, [this, page] { setActivePage(page, true); });

    auto* list = new NavigationList(this);
    list->setObjectName(listName);
    list->setAccessibleName(hint);
    connect(list, &NavigationList::entryActivated, this, [this, page](int entry) { emit entryActivated(page, entry); });
    m_headers.append(header);
    m_lists.append(list);
    // The list was made after its header and would lie above it; raising the header keeps it
    // uncovered where the two meet.
    header->raise();

    if (m_active < 0)
        m_active = page;
    // One more page moves up the headers stacked at the bottom, so all places are worked out again
    // and taken at once, without a slide.
    m_current = targetPositions(m_active);
    placeAt(m_current);
    showChecked();
    return list;
}

// Also undoes the toggle of a checkable button: a click on the active header unchecks it, and this
// checks it again.
void NavigationBar::showChecked()
{
    // Not an exclusive button group: such a group keeps all but the checked button out of the
    // Tab order, and each header is to be reached by Tab.
    for (int i = 0; i < pageCount(); ++i)
        m_headers[i]->setChecked(i == m_active);
}

// Headers up to the active one stack from the top, the rest from the bottom edge. With headers 20
// high, a bar of 400 and four pages, page 1 active gives 0, 20, 360 and 380, leaving 40 to 360 for
// its list.
QList<int> NavigationBar::targetPositions(int active) const
{
    QList<int> tops;
    const int n = pageCount();
    for (int i = 0; i < n; ++i)
        tops.append(i <= active ? i * HeaderHeight : height() - (n - i) * HeaderHeight);
    return tops;
}

// Each list fills the space from its header to the next one, or to the bottom edge for the last.
// At rest only the active page has such space; during a slide the closing and the opening list can
// both show. Lists without room are hidden, which also takes them out of the Tab order.
void NavigationBar::placeAt(const QList<int>& headerTops)
{
    const int n = pageCount();
    for (int i = 0; i < n; ++i) {
        const int top = headerTops.value(i);
        m_headers[i]->setGeometry(0, top, width(), HeaderHeight);
        m_headers[i]->setFont(Fonts::msSansSerif(11, i == m_active));
        const int listTop = top + HeaderHeight;
        const int listBottom = i + 1 < n ? headerTops.value(i + 1) : height();
        NavigationList* list = m_lists[i];
        if (listBottom > listTop) {
            list->setGeometry(0, listTop, width(), listBottom - listTop);
            list->show();
        } else {
            list->hide();
        }
    }
}

void NavigationBar::setActivePage(int page, bool animate)
{
    if (page < 0 || page >= pageCount())
        return;
    m_active = page;
    showChecked();
    // Starting from the present places, not the old page's final ones, lets a click in the middle
    // of a slide turn it without a jump.
    m_from = m_current;
    if (!animate) {
        finishAnimation();
        return;
    }
    m_step = 0;
    m_timer.start();
}

// Moves each header by its share of the way, multiplying before dividing because these are
// integers: from 100 to 20, step 3 of 10 gives 100 - 240 / 10 = 76. The last step sets the exact
// targets instead.
void NavigationBar::step()
{
    ++m_step;
    const QList<int> to = targetPositions(m_active);
    if (m_step >= AnimationSteps) {
        finishAnimation();
        return;
    }
    QList<int> tops;
    for (int i = 0; i < pageCount(); ++i)
        tops.append(m_from.value(i) + (to.value(i) - m_from.value(i)) * m_step / AnimationSteps);
    m_current = tops;
    placeAt(m_current);
}

void NavigationBar::finishAnimation()
{
    m_timer.stop();
    m_current = targetPositions(m_active);
    placeAt(m_current);
}

// The lower headers are placed from the bar's height, so a slide under way would aim at shifting
// targets; it is ended and the headers go straight to their places.
void NavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    finishAnimation();
}
