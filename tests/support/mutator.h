#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QRandomGenerator>

#include <functional>

namespace lb::test {

/// Damages inputs at random, in the same way for the same seed.
class Mutator {
public:
    explicit Mutator(quint32 seed) : random(seed) {}

    /// A few changes to the bytes or, for JSON, mostly to its values, so that it still parses.
    [[nodiscard]] QByteArray mutate(QByteArray bytes);

    /// From 0 to `limit` - 1.
    [[nodiscard]] qsizetype below(qsizetype limit) { return random.bounded(std::max<qsizetype>(limit, 1)); }

    template <class List>
    [[nodiscard]] auto oneOf(const List& choices) {
        return choices[below(std::ssize(choices))];
    }

private:
    void damage(QByteArray& bytes);
    [[nodiscard]] QJsonValue damaged(const QJsonValue& value);

    QRandomGenerator random;
};

/// Runs `round` that many times, each with a seed of its own. A round that hangs ends the process, and one
/// that takes a gigabyte of memory fails the test.
///
/// For a long run, LANTERNBAY_MUTATION_FACTOR multiplies the rounds and LANTERNBAY_MUTATION_SEED gives
/// the first seed.
void runMutations(int rounds, const std::function<void(Mutator&)>& round);

} // namespace lb::test
