/*
 * Paints an arc with `QPainter`, and again when its colour or thickness changes.
 */
#include "ui/widgets/spinner_arc.h"

#include <QPainter>

namespace lb {

SpinnerArc::SpinnerArc(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &SpinnerArc::colorChanged, this, [this] { update(); });
    connect(this, &SpinnerArc::thicknessChanged, this, [this] { update(); });
}

void SpinnerArc::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, thickness, Qt::SolidLine, Qt::RoundCap));
    // Half the pen falls outside the radius: 40 by 40 with a thickness of 4 gives 17, so the ring
    // ends at 19 of 20.
    const qreal radius = (std::min(width(), height()) - thickness) / 2 - 1;
    const QPointF middle(width() / 2, height() / 2);
    // The painter's angles run anticlockwise, in sixteenths of a degree.
    painter->drawArc(QRectF(middle - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), 0, -270 * 16);
}

} // namespace lb
