/*
 * Feeds a table view with day records it doesn't own a list of: it keeps just a row count and a
 * function that finds a record by row. setRecords() and clear() swap that pair inside a model
 * reset, and data() then calls the function for one cell at a time and formats the value through
 * ReportRow::text(). The column order is shared by captions(), text() and the ReportRow
 * initialisers, so a change to one has to be made in the others.
 */
#include "DayRecordsModel.h"

#include "store/DayNumber.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <memory>

DayRecordsModel::DayRecordsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

const QStringList& DayRecordsModel::captions()
{
    static const QStringList list{tr("Record Date"), tr("Weight"), tr("IWeight"), tr("Calories"), tr("Height")};
    return list;
}

int DayRecordsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A view addresses rows with int; a day-record file would need more than 290 GB to overflow it.
    return int(std::min<std::size_t>(m_count, std::size_t(std::numeric_limits<int>::max())));
}

int DayRecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(captions().size());
}

QVariant DayRecordsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    // After clear() the count is 0, so the range check above returns before the empty function
    // could be called, which would throw.
    const TDayRecord* record = m_recordAt(std::size_t(index.row()));
    if (!record)
        return {};
    return ReportRow{record->RecordDate, record->Weight, record->IWeight, record->Calories, record->Height}.text(
        index.column());
}

QVariant DayRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= captions().size())
        return {};
    return captions().at(section);
}

void DayRecordsModel::setRecords(const TDayData& records)
{
    // The one copy of the records lives in a shared pointer that the lambda captures, so it lasts
    // as long as the function does and copies of the function share it.
    auto held = std::make_shared<const TDayData>(records);
    setRecords(held->size(), [held](std::size_t row) { return row < held->size() ? &(*held)[row] : nullptr; });
}

void DayRecordsModel::setRecords(std::size_t count, RecordAt recordAt)
{
    beginResetModel();
    m_count = count;
    m_recordAt = std::move(recordAt);
    endResetModel();
}

void DayRecordsModel::clear()
{
    if (m_count == 0 && !m_recordAt)
        return;
    beginResetModel();
    m_count = 0;
    m_recordAt = nullptr;
    endResetModel();
}

ReportRow DayRecordsModel::row(int index) const
{
    const TDayRecord* record = index >= 0 && std::size_t(index) < m_count ? m_recordAt(std::size_t(index)) : nullptr;
    if (!record)
        return ReportRow{NAN, NAN, NAN, NAN, NAN};
    return ReportRow{record->RecordDate, record->Weight, record->IWeight, record->Calories, record->Height};
}

QString ReportRow::text(int column) const
{
    QLocale locale = QLocale::system();
    switch (column) {
    case 0:
        return locale.toString(DayNumber::toDate(RecordDate), QLocale::ShortFormat);
    case 1:
    case 2:
    case 3:
    case 4: {
        // Fixed point with two decimals and the regional decimal separator, but without
        // thousands separators, as the classic "%f" format writes numbers.
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        // Column 0 is the date, so column 1 reads values[0] (Weight) and column 4 reads values[3]
        // (Height).
        const double values[] = {Weight, IWeight, Calories, Height};
        return locale.toString(values[column - 1], 'f', 2);
    }
    default:
        return QString();
    }
}
