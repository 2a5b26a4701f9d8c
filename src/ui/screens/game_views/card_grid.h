#pragma once

#include <QRectF>

#include <vector>

namespace lb {

/// Cards from `first` up to, but not including, `end`.
struct CardRange {
    int first = 0;
    int end = 0;

    [[nodiscard]] bool contains(int card) const { return card >= first && card < end; }
    bool operator==(const CardRange&) const = default;
};

/// The geometry of equally wide cards in rows, each row as tall as its tallest card.
///
/// A card's shape is its height over its width. Rows are summed up in card widths, so a resize costs
/// nothing and a query is at most a binary search.
class CardGrid {
public:
    /// `shapes` has one entry for each card.
    void arrange(std::vector<float> shapes, int columns);
    /// Replaces the shapes of the cards from `first` on.
    void reshape(int first, const std::vector<float>& changed);
    void setWidth(qreal width, qreal gap);

    [[nodiscard]] int count() const { return static_cast<int>(shapes.size()); }
    [[nodiscard]] int columns() const { return columnCount; }
    /// Empty for a card that does not exist.
    [[nodiscard]] QRectF rectOf(int card) const;
    /// Where the row of that card begins.
    [[nodiscard]] qreal rowTopOf(int card) const {
        return topOfRow(std::min(card / columnCount, rowCount()));
    }
    /// With the padding above and below.
    [[nodiscard]] qreal height() const;
    /// The cards of the rows that reach into that stretch.
    [[nodiscard]] CardRange cardsBetween(qreal top, qreal bottom) const;

    /// The card one step to the left (-1) or right (1), wrapping round within the row.
    [[nodiscard]] int beside(int card, int step) const;
    /// The card one step up (-1) or down (1), wrapping round within the column.
    [[nodiscard]] int inColumn(int card, int step) const;

private:
    [[nodiscard]] int rowCount() const { return static_cast<int>(rowShapes.size()); }
    [[nodiscard]] qreal cardWidth() const;
    [[nodiscard]] qreal topOfRow(int row) const;
    void measureRows(CardRange cards);

    std::vector<float> shapes;
    std::vector<float> rowShapes;
    /// The sum of `rowShapes` above each row, and after the last.
    std::vector<double> shapesAbove{0};
    int columnCount = 1;
    qreal width = 0;
    qreal gap = 0;
};

} // namespace lb
