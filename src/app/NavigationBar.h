#pragma once
// The navigation bar: pages of a picture header button over a list of entries. The headers of the
// active page and of the pages above it stack at the top, the others at the bottom, and the active
// page's list fills the room between. Opening a page slides the headers in a few short steps.
// By keyboard the headers and the shown list are in the Tab order; in a list Up and Down move
// between the entries and Return or Space opens one.

#include "ui/FrameStyle.h"

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class ImageButton;

// One page's entries: a picture above each text, activated by a single click or by Return or Space
// on the current entry, the entry under the mouse with its picture highlighted and the current one,
// while the list has keyboard focus, framed in the accent colour.
class NavigationList : public QWidget {
    Q_OBJECT
public:
    explicit NavigationList(QWidget* parent = nullptr);

    void setImages(const QList<QPixmap>* images) { m_images = images; update(); }
    void setHotTrackColor(const QColor& color) { m_hotTrack = color; }
    void setTransparent(bool transparent);
    // Adds an entry at the bottom and returns its index.
    int addEntry(const QString& text, int imageIndex);

    int count() const { return int(m_entries.size()); }
    QString entryText(int index) const { return m_entries.value(index).text; }
    QRect entryRect(int index) const; // the clickable area: picture and text
    int hotIndex() const { return m_hot; }
    // The entry the keyboard works on; -1 in an empty list.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool isFocusVisible() const { return m_focusVisible && hasFocus(); }
    int entryAt(const QPoint& pos) const;
    // Runs an entry as its click does (a screen reader's press).
    void activate(int index);
    // What a screen reader says of an entry beside its text.
    QString entryDescription(int index) const;

signals:
    void entryActivated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Entry {
        QString text;
        int imageIndex = -1;
    };
    QRect imageRect(int index) const;
    void setHot(int index);

    QList<Entry> m_entries;
    const QList<QPixmap>* m_images = nullptr;
    QColor m_hotTrack = FrameStyle::hotTrack;
    bool m_transparent = false;
    int m_hot = -1;
    int m_pressed = -1;
    int m_current = -1;
    bool m_focusVisible = false;
};

class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 35;
    static constexpr int AnimationSteps = 5;

    explicit NavigationBar(QWidget* parent = nullptr);

    // Adds a page at the bottom; its list is created with it.
    NavigationList* addPage(const QString& headerName, const QString& listName, const QString& normalPicture,
                         const QString& downPicture, const QString& hint);

    int pageCount() const { return int(m_headers.size()); }
    ImageButton* header(int page) const { return m_headers.value(page); }
    NavigationList* list(int page) const { return m_lists.value(page); }

    int activePage() const { return m_active; }
    // Opens a page; animated, the headers reach their places in AnimationSteps timer ticks.
    void setActivePage(int page, bool animate = true);
    void finishAnimation();

signals:
    // An entry was clicked or pressed by the keyboard or a screen reader.
    void entryActivated(int page, int entry);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<int> targetPositions(int active) const;
    void placeAt(const QList<int>& headerTops);
    void showChecked();
    void step();

    QList<ImageButton*> m_headers;
    QList<NavigationList*> m_lists;
    int m_active = -1;
    QList<int> m_from;
    QList<int> m_current;
    int m_step = 0;
    QTimer m_timer;
};
