#include "DayRecordsModel.h"

#include <limits>

DayRecordsModel::DayRecordsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

const QStringList& DayRecordsModel::captions()
{
    static const QStringList list{QStringLiteral("Record Date"), QStringLiteral("Weight"),
                                  QStringLiteral("IWeight"), QStringLiteral("Calories"),
                                  QStringLiteral("Height")};
    return list;
}

int DayRecordsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A view addresses rows with int; a day-record file would need more than 290 GB to overflow it.
    return int(std::min<std::size_t>(m_rows.size(), std::size_t(std::numeric_limits<int>::max())));
}

int DayRecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(captions().size());
}

QVariant DayRecordsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_rows[std::size_t(index.row())].text(index.column());
}

QVariant DayRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= captions().size())
        return {};
    return captions().at(section);
}

void DayRecordsModel::clearRows()
{
    if (m_batchDepth > 0) {
        m_pendingClear = true;
        m_pending.clear();
        return;
    }
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void DayRecordsModel::reserveRows(qsizetype count)
{
    if (count <= 0)
        return;
    if (m_batchDepth > 0)
        m_pending.reserve(m_pending.size() + std::size_t(count));
    else
        m_rows.reserve(m_rows.size() + std::size_t(count));
}

void DayRecordsModel::appendRow(const ReportRow& row)
{
    if (m_batchDepth > 0) {
        m_pending.push_back(row);
        return;
    }
    const int at = rowCount();
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

void DayRecordsModel::beginBatch()
{
    if (m_batchDepth++ == 0) {
        m_pendingClear = false;
        m_pending.clear();
    }
}

void DayRecordsModel::endBatch()
{
    if (--m_batchDepth > 0)
        return;
    if (m_pendingClear) {
        beginResetModel();
        m_rows.swap(m_pending);
        endResetModel();
    } else if (!m_pending.empty()) {
        const int first = rowCount();
        beginInsertRows({}, first, first + int(m_pending.size()) - 1);
        m_rows.insert(m_rows.end(), m_pending.begin(), m_pending.end());
        endInsertRows();
    }
    m_pending.clear();
    m_pending.shrink_to_fit();
    m_pendingClear = false;
}

DayRecordsModel::Batch::Batch(DayRecordsModel& model)
    : m_model(model)
{
    m_model.beginBatch();
}

DayRecordsModel::Batch::~Batch()
{
    m_model.endBatch();
}
