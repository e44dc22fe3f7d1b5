#pragma once
// What "Clear All Records" of the records view asks before it removes a user's records.

#include <QString>

namespace RecordsClearing {

// The confirmation: Delete "<text>" records ?
QString question(const QString& userText);

} // namespace RecordsClearing
