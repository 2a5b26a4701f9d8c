/*
 * Paints a small picture of a screen in the colours of a palette looked up by name. `paint` fills
 * the rounded background, then lays header, footer and cards over it, all placed by fractions of
 * the item's size so that the picture scales. The helpers draw through one `Canvas`, which carries
 * the painter and the outline.
 */
#include "ui/screens/settings/app_mockup.h"

#include "ui/themes/app_palettes.h"

#include <QPainter>
#include <QPainterPath>

namespace lb {
namespace {

QColor faded(QRgb color, float opacity) {
    QColor result(color);
    result.setAlphaF(opacity);
    return result;
}

/// Fills rounded boxes, cut to the miniature's outline with smooth edges, which a clip would not give.
struct Canvas {
    QPainter& painter;
    QPainterPath outline;

    void box(const QRectF& area, qreal radius, const QColor& color) const {
        QPainterPath shape;
        shape.addRoundedRect(area, radius, radius);
        // Only a box that reaches past the outline pays for the path intersection.
        painter.fillPath(outline.contains(area) ? shape : outline.intersected(shape), color);
    }
    void pill(const QRectF& area, const QColor& color) const {
        // Half the shorter side rounds the ends fully, and makes a square into a circle.
        box(area, std::min(area.width(), area.height()) / 2, color);
    }
};

void paintHeader(const Canvas& canvas, const Palette& colors, qreal w, qreal h) {
    canvas.box({0, 0, w, h}, 0, faded(colors.primary, 0.07F));
    canvas.pill({0.02 * w, 0.28 * h, 0.12 * w, 0.44 * h}, faded(colors.primary, 0.55F));
    // Dots are two units wide with centres three units apart, so six centres span 15 units. With w
    // = 400 and a unit of 4 they run from 170 to 230, centred on 200.
    const qreal dot = 0.18 * h;
    for (int tab = 0; tab < 6; ++tab)
        canvas.pill({(w - 15 * dot) / 2 + 3 * dot * tab - dot, h / 2 - dot, 2 * dot, 2 * dot},
                    tab == 1 ? QColor::fromRgba(colors.primary) : faded(colors.primary, 0.22F));
    canvas.box({0.86 * w, 0.28 * h, 0.1 * w, 0.44 * h}, 2, faded(colors.primary, 0.3F));
}

void paintFooter(const Canvas& canvas, const Palette& colors, qreal w, qreal top, qreal h) {
    canvas.box({0, top, w, h}, 0, faded(colors.secondary, 0.12F));
    for (int slot = 0; slot < 11; ++slot)
        canvas.pill({(0.015 + 0.063 * slot) * w, top + 0.12 * h, 0.055 * w, 0.38 * h},
                    faded(colors.primary, slot == 0 ? 0.75F : 0.18F));
    canvas.pill({0.72 * w, top + 0.52 * h, 0.12 * w, 0.48 * h}, faded(colors.secondary, 0.5F));
    canvas.pill({0.86 * w, top + 0.52 * h, 0.12 * w, 0.48 * h}, faded(colors.primary, 0.9F));
}

void paintCards(const Canvas& canvas, const Palette& colors, qreal w, qreal top, qreal h) {
    // The side cards run from -0.03 to 0.17 and from 0.83 to 1.03 of the width, so the outline
    // cuts off their outer edges.
    for (const qreal left : {-0.03, 0.83})
        canvas.box({left * w, top + 0.11 * h, 0.2 * w, 0.78 * h}, 0.012 * w, faded(colors.secondary, 0.38F));
    canvas.box({0.28 * w, top, 0.44 * w, h}, 0.014 * w, faded(colors.primary, 0.72F));
    canvas.box({0.346 * w, top + 0.82 * h, 0.308 * w, 0.1 * h}, 0.006 * w, faded(colors.surface, 0.35F));
}

} // namespace

AppMockup::AppMockup(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &AppMockup::lookChanged, this, [this] { update(); });
}

void AppMockup::paint(QPainter* painter) {
    const Palette& colors = AppPalettes::getPaletteDataByName(paletteName);
    Canvas canvas{*painter, {}};
    canvas.outline.addRoundedRect(boundingRect(), radius, radius);

    // The opaque background must come first, since most parts above it are translucent.
    painter->fillPath(canvas.outline, QColor::fromRgba(colors.surface));
    paintHeader(canvas, colors, width(), 0.15 * height());
    paintFooter(canvas, colors, width(), 0.78 * height(), 0.22 * height());
    paintCards(canvas, colors, width(), 0.175 * height(), 0.58 * height());
}

} // namespace lb
