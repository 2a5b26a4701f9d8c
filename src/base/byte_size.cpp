/*
 * Writes a byte count in the largest unit it fills, trying units from the top down: 1536 becomes
 * "1.5 KB".
 */
#include "base/byte_size.h"

namespace lb {

QString formatBytes(qint64 bytes) {
    static constexpr std::pair<qint64, const char*> kUnits[] = {
        {1 << 30, " GB"}, {1 << 20, " MB"}, {1 << 10, " KB"}};
    for (const auto& [size, unit] : kUnits) {
        if (bytes >= size)
            return QString::number(static_cast<double>(bytes) / static_cast<double>(size), 'f', 1) + unit;
    }
    // Counts below 1024, zero and negative ones included, stay whole.
    return QString::number(bytes) + " B";
}

} // namespace lb
