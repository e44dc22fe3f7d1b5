#pragma once
// A combo box whose drop-down is a tree: free text in its edit part, a tree of nodes that is
// shown expanded when dropped down, with tree lines and per-level images. Picking a node (click
// or Enter) selects it, shows its text in the edit part and raises selectionChange().

#include <QComboBox>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>

class QFrame;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

class TreeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TreeComboBox(QWidget* parent = nullptr);

    // Removes every node; the edit text stays.
    void clearNodes();
    QStandardItem* addTopNode(const QString& text);
    QStandardItem* addChildNode(QStandardItem* parent, const QString& text);
    // A node outside the tree, with the image of its depth. A tree of them built with appendRow
    // and added by addTopNodes reaches the drop-down in one insertion per top node instead of one
    // per node (a few dozen years instead of thousands of days).
    QStandardItem* makeNode(int depth, const QString& text) const;
    void addTopNodes(const QList<QStandardItem*>& nodes);
    // The child of `parent` (the top level when null) whose text equals `text` ignoring case.
    QStandardItem* findNode(QStandardItem* parent, const QString& text) const;

    QStandardItemModel* nodes() const { return m_model; }
    // The picked node, or null (after clearNodes nothing is picked).
    QStandardItem* selectedNode() const;
    static int depth(const QStandardItem* node);

    // Picks the node at the path of texts (year, month, day...) as a user would: true when found.
    bool selectPath(const QStringList& texts);
    // Picks a node: selects it, shows its text and raises selectionChange().
    void pickNode(QStandardItem* node);

    // Images of the nodes by depth (the last one serves deeper levels too).
    void setLevelImages(const QList<QIcon>& images);
    void setDropDownRows(int rows) { m_rows = rows; }
    bool isDroppedDown() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void selectionChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickIndex(const QModelIndex& index);
    QIcon imageFor(int depth) const;

    QStandardItemModel* m_model;
    QFrame* m_popup;
    QTreeView* m_tree;
    QPersistentModelIndex m_selected;
    QList<QIcon> m_images;
    int m_rows = 8;
};
