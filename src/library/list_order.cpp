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

/// Puts a single part in the order of its `keys` where it stands. A second array as large as the list would
/// be a fresh mapping, its every page a fault, and the emptied first one would then have to be unmapped.
QList<GameModel> inOrderInPlace(QList<GameModel> part, const std::vector<SortKey>& keys) {
    GameModel* const games = part.data();
    std::vector<qsizetype> from(keys.size());
    std::ranges::transform(keys, from.begin(), [games](const SortKey& key) { return key.game - games; });
    // Each cycle of the order is walked once: each place takes the game that belongs there.
    std::vector<bool> placed(keys.size());
    for (qsizetype start = 0; start < std::ssize(from); ++start) {
        if (placed[start])
            continue;
        GameModel first = std::move(games[start]);
        qsizetype at = start;
        for (; from[at] != start; at = from[at]) {
            games[at] = std::move(games[from[at]]);
            placed[at] = true;
        }
        games[at] = std::move(first);
        placed[at] = true;
    }
    return part;
}

} // namespace

void reserveInParallel(QList<GameModel>& games, qsizetype count) {
    games.reserve(count);
    touchInParallel(games.data(), count * qsizetype{sizeof(GameModel)});
}

bool comesBefore(const GameModel& a, const GameModel& b) {
    return SortKey(a) < SortKey(b);
}

QList<GameModel> inListOrder(std::vector<QList<GameModel>> parts) {
    // Sorts small keys, and moves each large record once.
    std::vector<qsizetype> starts;
    std::vector<SortKey> keys = sortedRuns(parts, starts);
    mergeRuns(keys, std::move(starts));
    if (parts.size() == 1)
        return inOrderInPlace(std::move(parts.front()), keys);

    QList<GameModel> sorted;
    reserveInParallel(sorted, std::ssize(keys));
    for (const SortKey& key : keys)
        sorted.append(std::move(const_cast<GameModel&>(*key.game)));
    // Even emptied, the records of a whole library take a while to free.
    inParallel(std::ssize(parts), [&](qsizetype index) { parts[index] = {}; });
    return sorted;
}

} // namespace lb
