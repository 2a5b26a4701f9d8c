#include "library/list_order.h"

#include "base/worker.h"

#include <algorithm>
#include <span>

namespace lb {
namespace {

struct SortKey {
    explicit SortKey(const GameModel& game)
        : isFavorite(game.isFavorite), name(game.name.toCaseFolded()), game(&game) {}

    bool operator<(const SortKey& other) const {
        if (isFavorite != other.isFavorite)
            return isFavorite;
        const int order = name.compare(other.name);
        return order != 0 ? order < 0 : game->romPath < other.game->romPath;
    }

    bool isFavorite;
    QString name;
    const GameModel* game;
};

/// One sorted run of several, which are used up.
std::vector<SortKey> merged(std::span<std::vector<SortKey>> runs) {
    if (runs.size() <= 1)
        return runs.empty() ? std::vector<SortKey>() : std::move(runs.front());
    std::vector<SortKey> keys = merged(runs.first(runs.size() / 2));
    const auto middle = std::ssize(keys);
    std::ranges::move(merged(runs.subspan(runs.size() / 2)), std::back_inserter(keys));
    std::inplace_merge(keys.begin(), keys.begin() + middle, keys.end());
    return keys;
}

} // namespace

bool comesBefore(const GameModel& a, const GameModel& b) {
    return SortKey(a) < SortKey(b);
}

QList<GameModel> inListOrder(std::vector<QList<GameModel>> parts) {
    // Sorts small keys, and moves each large record once.
    std::vector<std::vector<SortKey>> runs(parts.size());
    inParallel(std::ssize(parts), [&](qsizetype index) {
        runs[index] = std::vector<SortKey>(parts[index].begin(), parts[index].end());
        std::sort(runs[index].begin(), runs[index].end());
    });
    const std::vector<SortKey> keys = merged(runs);

    QList<GameModel> sorted;
    sorted.reserve(std::ssize(keys));
    for (const SortKey& key : keys)
        sorted.append(std::move(const_cast<GameModel&>(*key.game)));
    return sorted;
}

} // namespace lb
