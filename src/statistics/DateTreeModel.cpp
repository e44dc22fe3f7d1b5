#include "DateTreeModel.h"

#include <algorithm>
#include <utility>

DateTreeModel::DateTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void DateTreeModel::setTree(DateTree tree)
{
    beginResetModel();
    m_tree = std::move(tree);
    endResetModel();
}

// An index's internal id names its parent: 0 a year (the root is its parent); a month, 1 in the
// depth bits and its year's row; a day, 2 and its year's and month's rows.
quintptr DateTreeModel::pack(const Place& place)
{
    return (quintptr(place.depth) << (sizeof(quintptr) * 8 - 2)) | (quintptr(place.year) << 4) | quintptr(place.month);
}

DateTreeModel::Place DateTreeModel::unpack(quintptr id)
{
    const int depth = int(id >> (sizeof(quintptr) * 8 - 2));
    const quintptr rows = id & ((quintptr(1) << (sizeof(quintptr) * 8 - 2)) - 1);
    return Place{depth, int(rows >> 4), int(rows & 0xF)};
}

QModelIndex DateTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, pack(Place{0, 0, 0}));
    const Place above = unpack(parent.internalId());
    if (above.depth == 0)
        return createIndex(row, 0, pack(Place{1, parent.row(), 0}));
    return createIndex(row, 0, pack(Place{2, above.year, parent.row()}));
}

QModelIndex DateTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const Place place = unpack(child.internalId());
    switch (place.depth) {
    case 1:
        return createIndex(place.year, 0, pack(Place{0, 0, 0}));
    case 2:
        return createIndex(place.month, 0, pack(Place{1, place.year, 0}));
    default:
        return {};
    }
}

int DateTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_tree.years.size());
    if (parent.column() != 0)
        return 0;
    const Place place = unpack(parent.internalId());
    switch (place.depth) {
    case 0:
        return int(m_tree.years[std::size_t(parent.row())].months.size());
    case 1:
        return int(m_tree.years[std::size_t(place.year)].months[std::size_t(parent.row())].days.size());
    default:
        return 0;
    }
}

int DateTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QString DateTreeModel::text(const QModelIndex& index) const
{
    const Place place = unpack(index.internalId());
    switch (place.depth) {
    case 0:
        return DateTree::yearText(m_tree.years[std::size_t(index.row())].year);
    case 1:
        return DateTree::monthText(m_tree.years[std::size_t(place.year)].months[std::size_t(index.row())].month);
    default:
        return DateTree::dayText(
            m_tree.years[std::size_t(place.year)].months[std::size_t(place.month)].days[std::size_t(index.row())]);
    }
}

QVariant DateTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(index);
    case Qt::DecorationRole:
        if (m_images.isEmpty())
            return {};
        return m_images.at(std::min<qsizetype>(unpack(index.internalId()).depth, m_images.size() - 1));
    default:
        return {};
    }
}

Qt::ItemFlags DateTreeModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
