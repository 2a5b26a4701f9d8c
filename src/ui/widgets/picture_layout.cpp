/*
 * Fits a picture's proportions into an item and finds which part of each is seen.
 */
#include "ui/widgets/picture_layout.h"

#include <QTransform>

namespace lb {

Placement PictureLayout::place(QSizeF picture) const {
    if (picture.isEmpty() || size.isEmpty())
        return {};
    const QRectF item(QPointF(), size);
    if (fit == Fit::Stretch)
        return {item, {0, 0, 1, 1}};
    // All of the picture, which with `Cover` reaches beyond the item.
    const QSizeF whole =
        picture.scaled(size, fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF all(QPointF((size.width() - whole.width()) / 2, (size.height() - whole.height()) * alignY),
                     whole);
    const QRectF area = all & item;
    // A 200 by 100 picture covering 100 by 100 spans x from -50 to 150, so its crop runs from 0.25
    // to 0.75.
    const QRectF part = area.translated(-all.topLeft());
    return {area, QTransform::fromScale(1 / whole.width(), 1 / whole.height()).mapRect(part)};
}

} // namespace lb
