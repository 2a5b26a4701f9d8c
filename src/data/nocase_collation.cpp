#include "data/nocase_collation.h"

#include "data/statement.h"

#include <sqlite3.h>

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace lb::NocaseCollation {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr size_t kWord = sizeof(std::uint64_t);

/// The high bit of each zero byte of the word, read in the order of the bytes in memory. Bytes above the
/// first zero byte may be marked too; the lowest mark is exact.
[[nodiscard]] constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    return (word - kOnes) & ~word & kHighBits;
}

/// Only ASCII letters fold, as in SQLite's own table.
[[nodiscard]] constexpr int folded(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

[[nodiscard]] std::uint64_t load(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return qFromLittleEndian(word);
}

int foldedDifference(const unsigned char* left, const unsigned char* right, size_t length) {
    for (size_t at = 0; at < length; ++at) {
        // Equal bytes fold alike: go straight to the first that differ, or to a zero byte of the left
        // text, at which the comparison stops.
        if (at + kWord <= length) {
            const std::uint64_t leftWord = load(left + at);
            const std::uint64_t marks = (leftWord ^ load(right + at)) | zeroBytes(leftWord);
            if (marks == 0) {
                at += kWord - 1;
                continue;
            }
            at += static_cast<size_t>(std::countr_zero(marks)) / 8;
        }
        if (left[at] == 0)
            return -folded(right[at]);
        if (const int difference = folded(left[at]) - folded(right[at]); difference != 0)
            return difference;
    }
    return 0;
}

int compareForSqlite(void* /*unused*/, int leftSize, const void* left, int rightSize, const void* right) {
    return compare(leftSize, left, rightSize, right);
}

} // namespace

int compare(int leftSize, const void* left, int rightSize, const void* right) {
    const auto* const leftBytes = static_cast<const unsigned char*>(left);
    const auto* const rightBytes = static_cast<const unsigned char*>(right);
    int difference = 0;
    // SQLite's own puts a missing text first, whatever the sizes say.
    if (leftBytes == nullptr || rightBytes == nullptr)
        difference = leftBytes != nullptr ? 1 : (rightBytes != nullptr ? -1 : 0);
    else
        difference =
            foldedDifference(leftBytes, rightBytes, static_cast<size_t>(std::min(leftSize, rightSize)));
    return difference != 0 ? difference : leftSize - rightSize;
}

void install(sqlite3* connection) {
    if (sqlite3_create_collation_v2(connection, "NOCASE", SQLITE_UTF8, nullptr, compareForSqlite, nullptr) !=
        SQLITE_OK)
        throw SqliteError(connection);
}

} // namespace lb::NocaseCollation
