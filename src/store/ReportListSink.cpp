#include "ReportListSink.h"

#include "DelphiDate.h"

#include <QLocale>

QString ReportRow::text(int column) const
{
    QLocale locale = QLocale::system();
    switch (column) {
    case 0:
        return locale.toString(DelphiDate::toDate(RecordDate), QLocale::ShortFormat);
    case 1:
    case 2:
    case 3:
    case 4: {
        // Fixed point with two decimals and the regional decimal separator, but without
        // thousands separators, as the classic "%f" format writes numbers.
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        const double values[] = {Weight, IWeight, Calories, Height};
        return locale.toString(values[column - 1], 'f', 2);
    }
    default:
        return QString();
    }
}
