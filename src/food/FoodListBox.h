#pragma once
// A list box of the calculator that drags its items by the mouse and accepts every drag: what a
// drop means is decided by the frame's handlers, by the name of the list the drag came from.
// The drop never moves or inserts items on its own.


#include <QListWidget>

#include <functional>

class FoodListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FoodListBox(QWidget* parent = nullptr);

    // Adds a title; a sorting list puts it in its place as names are ordered everywhere, letter
    // case aside (Qt's own order would put "apple tart" after "Zucchini").
    QListWidgetItem* addTitle(const QString& text);

    // The user selected an item with the mouse or the keyboard. The program's own changes of the
    // list (a reload, a deletion) never raise it.
    std::function<void()> OnClick;

    // Drag-over: the handler sets accept (true when unset).
    std::function<void(QObject* source, bool& accept)> OnDragOver;
    // A drop onto this list; source is the widget the drag began in (null from outside).
    std::function<void(QObject* source)> OnDragDrop;
    // Every key press, before the list's own keyboard handling.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;

protected:
    Qt::DropActions supportedDropActions() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    bool acceptsDrag(QObject* source);
};
