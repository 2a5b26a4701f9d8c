/*
 * Lays cards out on a grid of cells and finds the neighbour in a direction. `cells` holds a card's
 * index for each cell, row after row, and `cards` holds the area for each index; `place` keeps the
 * two in step. The moves look cells up and skip the card they started from, since a large card
 * covers several.
 */
#include "ui/screens/systems/card_matrix.h"

namespace lb {
namespace {

constexpr QRect kRecentGameArea(0, 0, 3, 2);

} // namespace

CardMatrix::CardMatrix(int columns, int cardCount, bool startsWithRecentGame) : columns(columns) {
    if (startsWithRecentGame && columns >= kRecentGameArea.width())
        place(kRecentGameArea);
    // With 4 columns and a recent game, card 0 covers cells 0 to 2 and 4 to 6, so cards 1, 2 and 3
    // land in cells 3, 7 and 8. Cells past the end count as empty.
    for (int cell = 0; cards.size() < cardCount; ++cell)
        if (cells.value(cell, kEmpty) == kEmpty)
            place({cell % columns, cell / columns, 1, 1});
}

void CardMatrix::place(QRect area) {
    while (rowCount() <= area.bottom())
        cells.append(QList<int>(columns, kEmpty));
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int column = area.left(); column <= area.right(); ++column)
            cells[row * columns + column] = static_cast<int>(cards.size());
    // Appended last, because the size before it is the new card's index.
    cards.append(area);
}

// Checks the column alone; the row must exist, which `wrapped` sees to.
int CardMatrix::at(int row, int column) const {
    return column >= 0 && column < columns ? cells[row * columns + column] : kEmpty;
}

int CardMatrix::nearestInRow(int row, int column) const {
    // At equal distance the left cell wins.
    for (int distance = 0; distance < columns; ++distance)
        for (const int found : {at(row, column - distance), at(row, column + distance)})
            if (found != kEmpty)
                return found;
    return kEmpty;
}

int CardMatrix::vertical(int card, int step) const {
    if (card >= cards.size())
        return card;
    int row = cards[card].top();
    for (int tried = 0; tried < rowCount(); ++tried) {
        row = wrapped(row + step);
        if (const int found = nearestInRow(row, cards[card].left()); found != kEmpty && found != card)
            return found;
    }
    return card;
}

int CardMatrix::horizontal(int card, int step) const {
    if (card >= cards.size())
        return card;
    const QRect area = cards[card];
    const int beside = step < 0 ? area.left() - 1 : area.right() + 1;
    if (beside >= 0 && beside < columns) {
        const int found = at(area.top(), beside);
        return found == kEmpty ? card : found;
    }

    const int row = wrapped(area.top() + step);
    for (int i = 0; i < columns; ++i)
        if (const int found = at(row, step < 0 ? columns - 1 - i : i); found != kEmpty && found != card)
            return found;
    return card;
}

} // namespace lb
