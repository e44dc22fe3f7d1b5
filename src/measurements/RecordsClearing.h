#pragma once
// What "Clear All Records" of the records view removes.

#include "store/Records.h"

#include <QString>

namespace RecordsClearing {

// The confirmation: Delete "<text>" records ?
QString question(const QString& userText);

// Empties the UserName of every record in data whose name equals userText, ignoring the case of
// a-z: the rule the listing uses, so the records cleared are the records listed. The text is
// compared as a record would store it (60 characters). An empty text clears nothing.
// Gives the number of records cleared.
qsizetype blankUserRecords(TDayData& data, const QString& userText);

} // namespace RecordsClearing
