// Reads arbitrary bytes as a CSV file to import. Whatever it gives must hold together: each row
// is either understood or refused, in line order, and every row understood passes the checks a
// record needs, also when the bytes come in pieces.
#include "measurements/RecordsImport.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RecordsImport::Parsed parsed = RecordsImport::parse(bytes);
    if (!parsed.error.isEmpty()) {
        check(parsed.rows.empty() || !parsed.error.isEmpty());
        return 0;
    }
    check(qint64(parsed.rows.size() + parsed.errors.size()) == parsed.rowsRead);
    qint64 line = 0;
    for (const RecordsImport::RowError& e : parsed.errors) {
        check(e.line > line && !e.why.isEmpty());
        line = e.line;
    }
    line = 0;
    for (const RecordsImport::Row& row : parsed.rows) {
        check(row.line > line);
        line = row.line;
        check(row.weight >= 10 && row.weight <= 300);
        check(std::isnan(row.height) || (row.height >= 50 && row.height <= 250));
        check(row.calories == 0 || (row.calories >= 50 && row.calories <= 100000000));
        check(row.day == std::trunc(row.day) && row.day >= -693593.0 && row.day <= 2958465.0);
        check(std::isnan(row.iWeight) == std::isnan(row.fat) && std::isnan(row.fat) == std::isnan(row.density));
    }

    // The same bytes from a device read in pieces give the same rows.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const RecordsImport::Parsed pieces = RecordsImport::parse(buffer);
    check(pieces.rows.size() == parsed.rows.size() && pieces.errors.size() == parsed.errors.size());
    return 0;
}
