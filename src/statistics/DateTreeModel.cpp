#include "DateTreeModel.h"

#include <algorithm>
#include <utility>

DateTreeModel::DateTreeModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

void DateTreeModel::setTree(DateTree tree)
{
    // The same tree keeps its indexes, and a view its expanded nodes and current one.
    if (tree == m_tree)
        return;
    beginResetModel();
    m_tree = std::move(tree);
    endResetModel();
}

namespace {

// Qt hashes a model index as (row << 4) + column + internal id, so ids that count up with the
// rows would give thousands of days a few dozen hash values, and a tree view's expandAll(), which
// keeps a persistent index per node, would take quadratic time. The packed place is therefore
// multiplied by an odd constant (a bijection, undone by its inverse) to scatter the ids.
constexpr quintptr Scatter = sizeof(quintptr) == 8 ? quintptr(0x9E3779B97F4A7C15ull) : quintptr(0x9E3779B9u);

constexpr quintptr inverse(quintptr odd)
{
    quintptr x = odd; // right to 3 bits; each step doubles the correct bits
    for (int i = 0; i < 5; ++i)
        x *= quintptr(2) - odd * x;
    return x;
}

constexpr quintptr Unscatter = inverse(Scatter);
static_assert(quintptr(Scatter * Unscatter) == 1);

constexpr int DepthShift = sizeof(quintptr) * 8 - 2;

} // namespace

// A node's place: 0 in the depth bits for a year (the root is its parent); 1 and its year's row
// for a month; 2 and its year's and month's rows for a day.
quintptr DateTreeModel::pack(const Place& place)
{
    const quintptr packed = (quintptr(place.depth) << DepthShift) | (quintptr(place.year) << 4) | quintptr(place.month);
    return packed * Scatter;
}

DateTreeModel::Place DateTreeModel::unpack(quintptr id)
{
    const quintptr packed = id * Unscatter;
    const quintptr rows = packed & ((quintptr(1) << DepthShift) - 1);
    return Place{int(packed >> DepthShift), int(rows >> 4), int(rows & 0xF)};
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
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A day is a leaf: told so, a tree view's expandAll() keeps no persistent index for it,
    // which for a lifetime of days is most of the drop-down's memory.
    if (unpack(index.internalId()).depth == 2)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
