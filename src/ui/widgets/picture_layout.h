#pragma once

#include <QRectF>

namespace lb {

/// Where a picture lies in the item that shows it.
struct Placement {
    /// The part of the item that the picture covers, in the item's units.
    QRectF area;
    /// The part of the picture shown there, in fractions of it.
    QRectF crop;
};

/// How an item lays a picture out: enough to place a picture of any size in it.
struct PictureLayout {
    enum class Fit { Contain, Cover, Stretch };

    /// The item's; empty for no layout.
    QSizeF size;
    Fit fit = Fit::Contain;
    /// Where the picture sits in spare room, or which part of it is kept: 0 top, 1 bottom.
    qreal alignY = 0.5;

    /// For a picture of that size, or of those proportions. Nothing where either is empty.
    [[nodiscard]] Placement place(QSizeF picture) const;

    bool operator==(const PictureLayout&) const = default;
};

} // namespace lb
