/*
 * Keeps what a store sends to its sink in plain public lists, so that a test can read the result
 * back directly. Order and duplicates stay as they were sent.
 */
#pragma once
// Test doubles of the lists the stores fill.

#include "store/ReportListSink.h"
#include "store/StringListSink.h"

#include <QList>
#include <QStringList>

class StringListDouble : public StringListSink {
public:
    void clear() override { items.clear(); }
    void append(const QString& text) override { items.append(text); }
    int indexOf(const QString& text) const override
    {
        // Scans from the front and ignores case: with "Rice" at 0 and "rice" at 1, asking for
        // "RICE" gives 0.
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].compare(text, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    QStringList items;
};

class ReportListDouble : public ReportListSink {
public:
    void clearRows() override { rows.clear(); }
    void appendRow(const ReportRow& row) override { rows.append(row); }
    // Row i as its five shown texts.
    QStringList texts(int i) const
    {
        QStringList out;
        for (int c = 0; c < 5; ++c)
            out << rows[i].text(c);
        return out;
    }
    QList<ReportRow> rows;
};
