// Reads arbitrary texts as measurements; a readable text must agree with the C library.
#include "measurements/BodyMetrics.h"

#include <cstdint>
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const Measurement m = ReadMeasurement(text);
    if (m.status == Measurement::Status::Ok && text.count(QLatin1Char('.')) <= 1) {
        QByteArray latin = text.toLatin1();
        char* end = nullptr;
        const double expected = std::strtod(latin.constData(), &end);
        // The point alone reads as 0 here; strtod doesn't read it.
        if (end != latin.constData() && expected != m.value && !(std::isnan(expected) && std::isnan(m.value)))
            __builtin_trap();
    }
    return 0;
}
