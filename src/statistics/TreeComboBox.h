#pragma once
// A combo box whose drop-down is a tree: free text in its edit part, a tree of nodes that is
// shown expanded when dropped down, with tree lines and per-level images. Picking a node (click
// or Enter) selects it, shows its text in the edit part and raises selectionChange().

#include <QComboBox>
#include <QPersistentModelIndex>

class QAbstractItemModel;
class QFrame;
class QTimer;
class QTreeView;

class TreeComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TreeComboBox(QWidget* parent = nullptr);

    // The tree the drop-down shows; the box does not take it over. A reset of the model
    // forgets the picked node; the edit text stays.
    void setNodes(QAbstractItemModel* model);
    QAbstractItemModel* nodes() const { return m_model; }
    // The picked node, or an invalid index.
    QModelIndex selectedNode() const { return m_selected; }
    static int depth(const QModelIndex& node);

    // Picks the node at the path of texts (year, month, day...), each matched ignoring case, as
    // a user would: true when found.
    bool selectPath(const QStringList& texts);
    // Picks a node: selects it, shows its text and raises selectionChange().
    void pickNode(const QModelIndex& node);

    void setDropDownRows(int rows) { m_rows = rows; }
    // Styles the drop-down and paints it once, hidden, so that its first showing is as quick as
    // any other; the box does it on its own once the program waits.
    void preparePopup();

    void showPopup() override;
    void hidePopup() override;

signals:
    void selectionChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void pickIndex(const QModelIndex& index);
    void makeTree();
    void treeChanged();
    void expandTree();

    QAbstractItemModel* m_model = nullptr;
    QFrame* m_popup;
    QTreeView* m_tree;
    QPersistentModelIndex m_selected;
    int m_rows = 8;
    bool m_expanded = false;      // every node of the tree is expanded
    bool m_treePrepared = false;  // the view styled and painted once
    QTimer* m_expandAhead; // expands the tree once the program waits after it changed
};
