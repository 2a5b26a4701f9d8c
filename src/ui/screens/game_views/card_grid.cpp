/*
 * Works out where cards lie from their shapes, the number of columns and the width of the view.
 * Changes of shape go through measureRows, which keeps the tallest shape of each row and a running
 * sum of them; topOfRow scales that sum to pixels, and the other queries build on it. The column
 * count is a divisor throughout, so it must be at least 1.
 */
#include "ui/screens/game_views/card_grid.h"

#include "base/wrap_index.h"

#include <algorithm>
#include <ranges>

namespace lb {
namespace {

constexpr qreal kSidePadding = 16;
constexpr qreal kTopPadding = 12;
constexpr qreal kBottomPadding = 80;

} // namespace

void CardGrid::arrange(std::vector<float> newShapes, int columns) {
    shapes = std::move(newShapes);
    columnCount = columns;
    // Rounds up: 10 cards in 4 columns need (10 + 3) / 4 = 3 rows.
    rowShapes.resize((count() + columns - 1) / columns);
    shapesAbove.resize(rowShapes.size() + 1);
    measureRows({0, count()});
}

void CardGrid::reshape(int first, const std::vector<float>& changed) {
    std::ranges::copy(changed, shapes.begin() + first);
    measureRows({first, first + static_cast<int>(changed.size())});
}

void CardGrid::measureRows(CardRange cards) {
    const int firstRow = cards.first / columnCount;
    for (int start = firstRow * columnCount; start < cards.end; start += columnCount)
        rowShapes[start / columnCount] = *std::max_element(
            shapes.begin() + start, shapes.begin() + std::min(start + columnCount, count()));
    // Continues to the last row, because a taller row pushes down all those below it. The sums
    // start from shapesAbove[0], which stays 0.
    for (int row = firstRow; row < rowCount(); ++row)
        shapesAbove[row + 1] = shapesAbove[row] + rowShapes[row];
}

void CardGrid::setWidth(qreal newWidth, qreal newGap) {
    width = newWidth;
    gap = newGap;
}

qreal CardGrid::cardWidth() const {
    // With a width of 1000, a gap of 10 and 4 columns this is (1000 - 32 - 30) / 4 = 234.5. The
    // floor of 1 keeps sizes positive before a width is set.
    return std::max((width - 2 * kSidePadding - (columnCount - 1) * gap) / columnCount, 1.0);
}

qreal CardGrid::topOfRow(int row) const {
    return kTopPadding + shapesAbove[row] * cardWidth() + row * gap;
}

qreal CardGrid::height() const {
    return topOfRow(rowCount()) + kBottomPadding;
}

QRectF CardGrid::rectOf(int card) const {
    if (card < 0 || card >= count())
        return {};
    const int row = card / columnCount;
    const QSizeF size(cardWidth(), cardWidth() * shapes[card]);
    // Centres the card between the tops of its row and the next, gap included: tops of 12 and 322
    // put a card 300 high at 17.
    const QPointF corner(kSidePadding + card % columnCount * (size.width() + gap),
                         (topOfRow(row) + topOfRow(row + 1) - size.height()) / 2);
    return {corner, size};
}

CardRange CardGrid::cardsBetween(qreal top, qreal bottom) const {
    const auto rowsStartingBefore = [this](qreal y) {
        const auto rows = std::views::iota(0, rowCount());
        return static_cast<int>(
            std::ranges::partition_point(rows, [&](int row) { return topOfRow(row) < y; }) - rows.begin());
    };
    // The last row that starts before the top may still reach into the stretch, hence one row
    // less.
    return {std::max(rowsStartingBefore(top) - 1, 0) * columnCount,
            std::min(rowsStartingBefore(bottom) * columnCount, count())};
}

int CardGrid::beside(int card, int step) const {
    const int start = card - card % columnCount;
    // The last row may be short: of 10 cards in 4 columns, it holds 2.
    const int length = std::min(columnCount, count() - start);
    return start + wrapIndex(card - start + step, length);
}

int CardGrid::inColumn(int card, int step) const {
    const int column = card % columnCount;
    // Columns past the end of a short last row have one card less: with 10 cards in 4 columns,
    // column 1 has 3 and column 2 has 2.
    const int length = (count() - column + columnCount - 1) / columnCount;
    return wrapIndex(card / columnCount + step, length) * columnCount + column;
}

} // namespace lb
