#pragma once
// "A report-style list view" that ListUserRecords fills: rows of a caption and four sub-items.
// A row carries its numbers and is formatted only when shown, so 100,000 rows list at once.

#include <QString>

struct ReportRow {
    double RecordDate;
    double Weight;
    double IWeight;
    double Calories;
    double Height;

    // Column 0 is the caption (the short date of the regional settings); 1 to 4 the sub-items
    // Weight, IWeight, Calories, Height as fixed point with two decimals.
    QString text(int column) const;
};

class ReportListSink {
public:
    virtual ~ReportListSink() = default;
    virtual void clearRows() = 0;
    virtual void reserveRows(qsizetype count) { Q_UNUSED(count); }
    virtual void appendRow(const ReportRow& row) = 0;
};
