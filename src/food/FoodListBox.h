#pragma once
// A list box of the calculator. A drag from it carries the selected title as MIME data, with the
// list it came from; a drop onto it is announced by a signal and never moves or inserts items on
// its own: the frame decides what the drop means.

#include <QListWidget>

class QMimeData;

class FoodListBox : public QListWidget {
    Q_OBJECT
public:
    // Which list a dragged title comes from; Elsewhere for a drag from another program.
    enum class Role { Library, Menu, Elsewhere };
    Q_ENUM(Role)

    // The title in UTF-8, and the list it was dragged from ("library" or "menu").
    static constexpr const char* TitleMimeType = "application/x-zelvora-food-title";
    static constexpr const char* OriginMimeType = "application/x-zelvora-food-list";

    explicit FoodListBox(Role role, QWidget* parent = nullptr);

    Role role() const { return m_role; }

    // Adds a title; a sorting list puts it in its place as names are ordered everywhere, letter
    // case aside (Qt's own order would put "apple tart" after "Zucchini").
    QListWidgetItem* addTitle(const QString& text);

    // What a drag begun now would carry: the selected title; null with nothing selected.
    QMimeData* dragData() const;

signals:
    // The user selected an item with the mouse or the keyboard. The program's own changes of the
    // list (a reload, a deletion) never raise it.
    void itemChosen();
    // A food title was dropped onto this list.
    void titleDropped(const QString& title, FoodListBox::Role from);
    // The Delete key, before the list's own keyboard handling.
    void deleteRequested();
    // Return, Enter or Insert on the current item: the keyboard's way to carry a title over, as
    // a drag does. Raised with the item's title, which the keys have also selected.
    void insertRequested(const QString& title);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    Role m_role;
};
