#pragma once
// Checks of how a frame reads to a person, not where each control was put: every control inside
// its parent and clear of the group box captions, no two overlapping, texts not cut off, labels
// beside their fields, and Tab going through the controls in reading order. Each check returns
// what is wrong, one line a fault, so QVERIFY2 can name it; an empty list is a good layout.
// Header-only, for tests that link the widgets.

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QWidget>

namespace LayoutCheck {

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QRect rectIn(const QWidget* w, const QWidget* top)
{
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

// The controls a person sees in the frame: its visible labels, boxes, buttons and group boxes,
// and the group boxes' own, without the inner parts of composed controls (a combo box's editor,
// a button's focus ring).
inline QList<QWidget*> controls(const QWidget* frame)
{
    QList<QWidget*> out;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(frame) || w->objectName() == QLatin1String("focusRing"))
            continue;
        const QWidget* p = w->parentWidget();
        if (p != frame && !qobject_cast<const QGroupBox*>(p))
            continue;
        out << w;
    }
    return out;
}

// The caption of a group box, in its own coordinates.
inline QRect captionRect(const QGroupBox* group)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = group->alignment();
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                          QStyle::SC_GroupBoxLabel, group);
}

// The width a control's text needs.
inline int textWidth(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->wordWrap() ? 0 : l->fontMetrics().horizontalAdvance(l->text()); // a wrapped one grows down
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->fontMetrics().horizontalAdvance(b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->fontMetrics().horizontalAdvance(g->title());
    return 0;
}

// Every control lies inside its parent, clear of a group box's caption, and has room for its text.
inline QStringList cutOff(const QList<QWidget*>& widgets)
{
    QStringList faults;
    for (const QWidget* w : widgets) {
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 runs out of %2").arg(nameOf(w), nameOf(parent));
        if (auto* group = qobject_cast<const QGroupBox*>(parent)) {
            if (captionRect(group).intersects(w->geometry()))
                faults << QStringLiteral("%1 covers the caption of %2").arg(nameOf(w), nameOf(group));
        }
        const int room = qobject_cast<const QGroupBox*>(w) ? captionRect(static_cast<const QGroupBox*>(w)).width()
                                                          : w->width();
        if (textWidth(w) > room)
            faults << QStringLiteral("the text of %1 is cut off (%2 of %3 px)").arg(nameOf(w)).arg(room).arg(textWidth(w));
        if (auto* l = qobject_cast<const QLabel*>(w);
            l && l->height() < (l->wordWrap() ? l->heightForWidth(l->width()) : l->fontMetrics().height()))
            faults << QStringLiteral("the text of %1 is cut off at the bottom").arg(nameOf(w));
    }
    return faults;
}

// No two of the controls overlap, except a group box and what it holds; two controls drawn flush
// may share their one-pixel edge line.
inline QStringList overlaps(const QList<QWidget*>& widgets, const QWidget* top)
{
    QStringList faults;
    for (qsizetype i = 0; i < widgets.size(); ++i)
        for (qsizetype j = i + 1; j < widgets.size(); ++j) {
            const QWidget* a = widgets[i];
            const QWidget* b = widgets[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect common = rectIn(a, top) & rectIn(b, top);
            if (common.width() > 1 && common.height() > 1)
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(a), nameOf(b));
        }
    return faults;
}

// Whether b comes after a when reading: further right on the same line, or on a line below.
inline bool readsAfter(const QRect& a, const QRect& b)
{
    const bool sameLine = a.top() <= b.bottom() && b.top() <= a.bottom();
    return sameLine ? b.left() > a.right() : b.top() > a.bottom();
}

// Whether a is read before b: a group box before what it holds, and as a whole beside the
// rest, so a column of controls in a group is read down before the next column.
inline bool readsBefore(const QWidget* a, const QWidget* b, const QWidget* top)
{
    if (a->isAncestorOf(b))
        return true;
    if (b->isAncestorOf(a))
        return false;
    const auto outermost = [top](const QWidget* w, const QWidget* other) {
        while (w->parentWidget() != top && !w->parentWidget()->isAncestorOf(other))
            w = w->parentWidget();
        return w;
    };
    return readsAfter(rectIn(outermost(a, b), top), rectIn(outermost(b, a), top));
}

// The texts of the labels, buttons and group box captions in the order a person reads them.
inline QStringList textsAsRead(QList<QWidget*> widgets, const QWidget* top)
{
    std::stable_sort(widgets.begin(), widgets.end(),
                     [top](const QWidget* a, const QWidget* b) { return readsBefore(a, b, top); });
    QStringList out;
    for (const QWidget* w : widgets) {
        QString text;
        if (auto* l = qobject_cast<const QLabel*>(w))
            text = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            text = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            text = g->title();
        if (!text.trimmed().isEmpty())
            out << text.trimmed();
    }
    return out;
}

// Each label stands beside a field: its buddy just above it or to its left on the same line, or,
// without a buddy (a unit), just to the right of a field on the same line.
inline QStringList labelsBesideFields(const QList<QWidget*>& widgets, const QWidget* top, int gap = 8)
{
    QStringList faults;
    for (const QWidget* w : widgets) {
        auto* label = qobject_cast<const QLabel*>(w);
        if (!label)
            continue;
        const QRect l = rectIn(label, top);
        bool beside = false;
        if (label->buddy()) {
            const QRect f = rectIn(label->buddy(), top);
            const bool above = f.top() > l.bottom() && f.top() - l.bottom() <= gap && qAbs(f.left() - l.left()) <= gap;
            const bool before = readsAfter(l, f) && f.left() - l.right() <= gap && l.top() <= f.bottom()
                && f.top() <= l.bottom();
            beside = above || before;
        } else {
            for (const QWidget* field : widgets) {
                if (!qobject_cast<const QComboBox*>(field) && !qobject_cast<const QLineEdit*>(field))
                    continue;
                const QRect f = rectIn(field, top);
                beside = beside || (readsAfter(f, l) && l.left() - f.right() <= gap && l.top() <= f.bottom());
            }
        }
        if (!beside)
            faults << QStringLiteral("%1 (\"%2\") stands apart from its field").arg(nameOf(label), label->text());
    }
    return faults;
}

// Tab from the first control that takes it visits every control that takes the keyboard, each
// once, in reading order. The frame must be shown and active.
inline QStringList tabFollowsReading(const QList<QWidget*>& widgets, const QWidget* top)
{
    QList<const QWidget*> takers;
    for (const QWidget* w : widgets)
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            takers << w;
    if (takers.isEmpty())
        return {QStringLiteral("nothing takes the keyboard")};
    std::stable_sort(takers.begin(), takers.end(),
                     [top](const QWidget* a, const QWidget* b) { return readsBefore(a, b, top); });
    const auto owner = [&takers](const QWidget* focused) -> const QWidget* {
        for (const QWidget* w : takers)
            if (w == focused || w->isAncestorOf(focused))
                return w;
        return nullptr;
    };
    const_cast<QWidget*>(takers.first())->setFocus(Qt::TabFocusReason);
    QList<const QWidget*> visited;
    for (qsizetype i = 0; i < 2 * takers.size() && QApplication::focusWidget(); ++i) {
        const QWidget* at = owner(QApplication::focusWidget());
        if (at && visited.contains(at))
            break;
        if (at)
            visited << at;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const auto names = [](const QList<const QWidget*>& list) {
        QStringList out;
        for (const QWidget* w : list)
            out << nameOf(w);
        return out.join(QLatin1Char(' '));
    };
    if (visited != takers)
        return {QStringLiteral("Tab goes %1, reading goes %2").arg(names(visited), names(takers))};
    return {};
}

} // namespace LayoutCheck
