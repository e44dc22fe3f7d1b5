#pragma once
// The rows of the records view: one user's day records, kept as numbers and turned into text only
// for the rows a view paints, so listing 100,000 records costs little more than copying them.

#include "store/ReportListSink.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class DayRecordsModel : public QAbstractTableModel, public ReportListSink {
    Q_OBJECT
public:
    explicit DayRecordsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // ReportListSink. Outside a batch every call reaches the views at once; inside one the rows
    // are gathered and handed over in one step when the batch ends.
    void clearRows() override;
    void reserveRows(qsizetype count) override;
    void appendRow(const ReportRow& row) override;

    // Gathers the calls of one listing. A listing that never clears (an unknown user) leaves the
    // rows, the selection and the scroll position as they were.
    class Batch {
    public:
        explicit Batch(DayRecordsModel& model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        DayRecordsModel& m_model;
    };

    const ReportRow& row(int index) const { return m_rows[std::size_t(index)]; }

    static const QStringList& captions(); // "Record Date", "Weight", "IWeight", "Calories", "Height"

private:
    void beginBatch();
    void endBatch();

    std::vector<ReportRow> m_rows;
    std::vector<ReportRow> m_pending; // rows gathered in a batch
    int m_batchDepth = 0;
    bool m_pendingClear = false;
};
