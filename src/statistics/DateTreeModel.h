#pragma once
// The years > months > days of a DateTree as an item model, for the date box's drop-down. The
// nodes are the tree's own numbers, named as they are shown, rather than an item object per day:
// a lifetime of daily entries is thousands of days.

#include "DateTree.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>

class DateTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit DateTreeModel(QObject* parent = nullptr);

    // Shows `tree` in place of the last one; unless it is the same, indexes into the last one
    // become invalid.
    void setTree(DateTree tree);
    // Images of the nodes by depth: years, months, days.
    void setLevelImages(const QList<QIcon>& images) { m_images = images; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Where a node lies: its depth and the rows of its ancestors, packed into the index's
    // internal id as depth (2 bits), year row and month row (4 bits, a month is one of 12),
    // then scattered.
    struct Place {
        int depth;    // 0 year, 1 month, 2 day
        int year;     // the year's row (depth 1 and 2)
        int month;    // the month's row (depth 2)
    };
    static quintptr pack(const Place& place);
    static Place unpack(quintptr id);
    QString text(const QModelIndex& index) const;

    DateTree m_tree;
    QList<QIcon> m_images;
};
