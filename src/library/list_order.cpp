#include "library/list_order.h"

#include "base/worker.h"

#include <algorithm>
#include <cstddef>

namespace lb {
namespace {

struct SortKey {
    SortKey() = default;
    explicit SortKey(const GameModel& game)
        : isFavorite(game.isFavorite), name(game.name.toCaseFolded()), game(&game) {}

    bool operator<(const SortKey& other) const {
        if (isFavorite != other.isFavorite)
            return isFavorite;
        const int order = name.compare(other.name);
        return order != 0 ? order < 0 : game->romPath < other.game->romPath;
    }

    bool isFavorite = false;
    QString name;
    const GameModel* game = nullptr;
};

/// The keys of all parts, each part's sorted by a worker of its own.
std::vector<SortKey> sortedRuns(const std::vector<QList<GameModel>>& parts, std::vector<qsizetype>& starts) {
    starts.assign(1, 0);
    for (const QList<GameModel>& part : parts)
        starts.push_back(starts.back() + part.size());
    std::vector<SortKey> keys(starts.back());
    inParallel(std::ssize(parts), [&](qsizetype index) {
        const auto run = keys.begin() + starts[index];
        std::ranges::transform(parts[index], run, [](const GameModel& game) { return SortKey(game); });
        std::sort(run, run + parts[index].size());
    });
    return keys;
}

/// Merges neighbouring runs, a pair to a worker, until one is left. `starts` ends with the end of the keys.
void mergeRuns(std::vector<SortKey>& keys, std::vector<qsizetype> starts) {
    while (starts.size() > 2) {
        const auto runs = std::ssize(starts) - 1;
        inParallel(runs / 2, [&](qsizetype pair) {
            const auto first = keys.begin();
            std::inplace_merge(first + starts[2 * pair], first + starts[2 * pair + 1],
                               first + starts[2 * pair + 2]);
        });
        std::vector<qsizetype> merged;
        for (qsizetype run = 0; run < runs; run += 2)
            merged.push_back(starts[run]);
        merged.push_back(starts.back());
        starts = std::move(merged);
    }
}

/// A new block as large as a whole list comes from the system a page at a time, each page a fault when it
/// is first written. Those faults are many times quicker taken by all the workers than by the one that
/// fills the list.
void touchInParallel(void* block, qsizetype size) {
    constexpr qsizetype kStretch = 1 << 20;
    constexpr qsizetype kPage = 4096;
    auto* bytes = static_cast<std::byte*>(block);
    inParallel((size + kStretch - 1) / kStretch, [=](qsizetype stretch) {
        const qsizetype end = std::min(size, (stretch + 1) * kStretch);
        for (qsizetype at = stretch * kStretch; at < end; at += kPage)
            bytes[at] = std::byte{0};
    });
}

} // namespace

bool comesBefore(const GameModel& a, const GameModel& b) {
    return SortKey(a) < SortKey(b);
}

QList<GameModel> inListOrder(std::vector<QList<GameModel>> parts) {
    // Sorts small keys, and moves each large record once.
    std::vector<qsizetype> starts;
    std::vector<SortKey> keys = sortedRuns(parts, starts);
    mergeRuns(keys, std::move(starts));

    QList<GameModel> sorted;
    sorted.reserve(std::ssize(keys));
    touchInParallel(sorted.data(), std::ssize(keys) * qsizetype{sizeof(GameModel)});
    for (const SortKey& key : keys)
        sorted.append(std::move(const_cast<GameModel&>(*key.game)));
    // Even emptied, the records of a whole library take a while to free.
    inParallel(std::ssize(parts), [&](qsizetype index) { parts[index] = {}; });
    return sorted;
}

} // namespace lb
