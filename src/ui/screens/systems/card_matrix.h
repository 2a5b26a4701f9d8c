#pragma once

#include "base/wrap_index.h"

#include <QList>
#include <QRect>

namespace lb {

/// Which cells of the systems grid each card covers, and which card lies beside which.
class CardMatrix {
public:
    CardMatrix() = default;
    /// Fills the rows in order. A recent game, always the first card, covers three cells by two.
    CardMatrix(int columns, int cardCount, bool startsWithRecentGame);

    [[nodiscard]] int columnCount() const { return columns; }
    [[nodiscard]] int rowCount() const { return static_cast<int>(cells.size()) / columns; }
    /// By card, in cells.
    [[nodiscard]] const QList<QRect>& places() const { return cards; }

    /// The card above (`step` -1) or below (1), wrapping round; `card` itself when there is none.
    [[nodiscard]] int vertical(int card, int step) const;
    /// The card to the left (-1) or right (1), going on in the next row; `card` itself when there is none.
    [[nodiscard]] int horizontal(int card, int step) const;

    bool operator==(const CardMatrix&) const = default;

private:
    static constexpr int kEmpty = -1;

    void place(QRect area);
    [[nodiscard]] int at(int row, int column) const;
    [[nodiscard]] int nearestInRow(int row, int column) const;
    [[nodiscard]] int wrapped(int row) const { return wrapIndex(row, rowCount()); }

    int columns = 1;
    /// Row after row.
    QList<int> cells;
    QList<QRect> cards;
};

} // namespace lb
