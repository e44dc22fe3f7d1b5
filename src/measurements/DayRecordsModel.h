#pragma once
// The rows of the records view: one user's day records, asked for and turned into text only for
// the rows a view paints, so listing 100,000 records costs no copy of them.

#include "store/Records.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

// One listed record: the caption (the short date of the regional settings) and the four
// sub-items Weight, IWeight, Calories, Height as fixed point with two decimals.
struct ReportRow {
    double RecordDate;
    double Weight;
    double IWeight;
    double Calories;
    double Height;

    QString text(int column) const;
};

class DayRecordsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DayRecordsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The rows become these records, in their order, in one reset of the views.
    void setRecords(const TDayData& records);
    // The rows become `count` records that `recordAt` gives by row when asked, nullptr for one
    // that is gone since (shown empty), in one reset of the views. Nothing is copied.
    using RecordAt = std::function<const TDayRecord*(std::size_t row)>;
    void setRecords(std::size_t count, RecordAt recordAt);
    void clear();

    // An empty row for one that is gone.
    ReportRow row(int index) const;

    static const QStringList& captions(); // "Record Date", "Weight", "IWeight", "Calories", "Height"

private:
    std::size_t m_count = 0;
    RecordAt m_recordAt;
};
