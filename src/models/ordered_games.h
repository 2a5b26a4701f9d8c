#pragma once

#include "models/game_model.h"

#include <QList>

#include <compare>
#include <iterator>

namespace lb {

/// Games in an order of their own. The records stay where they were given and the order is a list of
/// their places, so that moving a game among 250,000 shifts 4 bytes a row, not a 552-byte record. Copies
/// share both lists until one of them is edited, as a `QList` does.
class OrderedGames {
public:
    class Iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = GameModel;
        using difference_type = qsizetype;
        using pointer = const GameModel*;
        using reference = const GameModel&;

        Iterator() = default;
        Iterator(const GameModel* records, const int* place) : records(records), place(place) {}

        reference operator*() const { return records[*place]; }
        pointer operator->() const { return &records[*place]; }
        reference operator[](difference_type n) const { return records[place[n]]; }

        Iterator& operator++() { return ++place, *this; }
        Iterator operator++(int) { return {records, place++}; }
        Iterator& operator--() { return --place, *this; }
        Iterator operator--(int) { return {records, place--}; }
        Iterator& operator+=(difference_type n) { return place += n, *this; }
        Iterator& operator-=(difference_type n) { return place -= n, *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.place - b.place; }

        bool operator==(const Iterator& other) const { return place == other.place; }
        auto operator<=>(const Iterator& other) const { return place <=> other.place; }

    private:
        const GameModel* records = nullptr;
        const int* place = nullptr;
    };

    OrderedGames() = default;
    /// In the order given.
    explicit OrderedGames(QList<GameModel> games);

    [[nodiscard]] qsizetype size() const { return order.size(); }
    [[nodiscard]] qsizetype count() const { return order.size(); }
    [[nodiscard]] bool isEmpty() const { return order.isEmpty(); }

    [[nodiscard]] const GameModel& operator[](qsizetype row) const { return records[order[row]]; }
    [[nodiscard]] const GameModel& at(qsizetype row) const { return records[order[row]]; }
    [[nodiscard]] const GameModel& first() const { return at(0); }
    [[nodiscard]] const GameModel& last() const { return at(size() - 1); }
    [[nodiscard]] Iterator begin() const { return {records.constData(), order.constData()}; }
    [[nodiscard]] Iterator end() const { return {records.constData(), order.constData() + order.size()}; }

    /// The games in their order, shared with this list while no game has moved or gone.
    [[nodiscard]] QList<GameModel> toList() const;

    /// The record of that row, its own once copies share it.
    [[nodiscard]] GameModel& edit(qsizetype row) { return records[order[row]]; }
    /// The rows between shift by one.
    void move(qsizetype from, qsizetype to);
    void removeAt(qsizetype row);

    /// The same games in the same order.
    friend bool operator==(const OrderedGames& a, const QList<GameModel>& b);

private:
    QList<GameModel> records;
    QList<int> order;
    /// No game has moved since the records were given, so `order` counts up from 0.
    bool inGivenOrder = true;
};

} // namespace lb
