/*
 * Sorts systems in place by rank first and by a list of lower-cased names or dates second.
 */
#include "library/system_order.h"

#include <algorithm>

namespace lb {
namespace {

qsizetype rankOf(const SystemModel& system) {
    static const QStringList leading{"all", "music", "android"};
    const qsizetype rank = leading.indexOf(system.folderName);
    // "music" gets 1; a folder outside the list gets 3, behind all the leading ones.
    return rank < 0 ? leading.size() : rank;
}

QStringList sortKey(const SystemModel& system, const QString& sortBy) {
    // Dates compare as text, so "9999" puts undated systems last when ascending and first when
    // descending.
    const QString launchDate = system.launchDate.isEmpty() ? "9999" : system.launchDate;
    if (sortBy == "year")
        return {launchDate};
    if (sortBy == "manufacturer")
        return {system.manufacturer.toLower(), launchDate};
    if (sortBy == "manufacturer_type")
        return {system.manufacturer.toLower(), system.type.toLower(), launchDate};
    return {system.realName.toLower()};
}

} // namespace

void sortSystems(QList<SystemModel>& systems, const QString& sortBy, const QString& sortOrder) {
    const bool ascending = sortOrder == "asc";
    std::ranges::stable_sort(systems, [&](const SystemModel& a, const SystemModel& b) {
        if (rankOf(a) != rankOf(b))
            return rankOf(a) < rankOf(b);
        // Swapping the operands, rather than negating the result, keeps equal keys equal, so the
        // stable sort preserves their order.
        return ascending ? sortKey(a, sortBy) < sortKey(b, sortBy) : sortKey(b, sortBy) < sortKey(a, sortBy);
    });
}

} // namespace lb
