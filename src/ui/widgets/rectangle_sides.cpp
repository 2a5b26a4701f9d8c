#include "ui/widgets/rectangle_sides.h"

#include "ui/widgets/texture_shader.h"
#include "ui/widgets/whole_pixels.h"

#include <QImage>
#include <QPointer>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGTexture>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace lb {
namespace {

/// A colour as Qt Quick gives it to a vertex: premultiplied, a byte a channel, read back from 0 to 1.
using VertexColour = std::array<float, 4>;

VertexColour vertexColour(const QColor& colour) {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
    colour.toRgb().getRgbF(&red, &green, &blue, &alpha);
    const auto byte = [](float value) { return static_cast<float>(qRound(value * 255)) / 255; };
    return {byte(red * alpha), byte(green * alpha), byte(blue * alpha), byte(alpha)};
}

/// The smoothed `Rectangle`'s colour at a pixel whose centre lies `depth` pixels inside a straight side,
/// premultiplied. Across the side its strip has four vertices, each moved half a pixel across by the
/// smoothing: transparent half a pixel outside the edge, the border's colour half a pixel inside it and
/// half a pixel inside the border's inner edge, `pen` pixels in, and the fill's half a pixel beyond that.
/// Between them the colours are interpolated, in floating point.
QRgb sideColour(qreal depth, qreal pen, const VertexColour& border, const VertexColour& fill) {
    const std::array<std::pair<qreal, VertexColour>, 4> fringe{{
        {-0.5, {}},
        {0.5, border},
        {pen - 0.5, border},
        {pen + 0.5, fill},
    }};
    VertexColour colour = depth <= fringe.front().first ? fringe.front().second : fringe.back().second;
    for (std::size_t i = 1; i < fringe.size(); ++i) {
        const auto& [from, fromColour] = fringe[i - 1];
        const auto& [to, toColour] = fringe[i];
        if (depth > from && depth < to) {
            const auto t = static_cast<float>((depth - from) / (to - from));
            for (std::size_t channel = 0; channel < colour.size(); ++channel)
                colour[channel] = fromColour[channel] + (toColour[channel] - fromColour[channel]) * t;
            break;
        }
        if (depth == to) {
            colour = toColour;
            break;
        }
    }
    const auto byte = [](float value) { return qRound(value * 255); };
    return qRgba(byte(colour[0]), byte(colour[1]), byte(colour[2]), byte(colour[3]));
}

/// Whole pixels a corner's square takes: every row whose centre lies above the arc's lowest point.
int cornerPixels(qreal radius, qreal ratio) {
    return static_cast<int>(std::ceil(radius * ratio - 1e-4));
}

/// The colours of the middle row across the rectangle, `width` pixels, then those down its top and bottom
/// bands between the corners, `corner` pixels each.
struct SideColours {
    std::vector<QRgb> across;
    std::vector<QRgb> top;
    std::vector<QRgb> bottom;
};

SideColours sideColours(int width, int corner, const QColor& color, const QColor& borderColor, qreal ratio) {
    const VertexColour fill = vertexColour(color);
    const VertexColour border = vertexColour(borderColor);
    // The border is one unit, a whole number of pixels.
    const qreal pen = std::round(ratio);
    SideColours colours;
    for (int x = 0; x < width; ++x)
        colours.across.push_back(sideColour(std::min(x, width - 1 - x) + 0.5, pen, border, fill));
    for (int y = 0; y < corner; ++y) {
        colours.top.push_back(sideColour(y + 0.5, pen, border, fill));
        colours.bottom.push_back(sideColour(corner - y - 0.5, pen, border, fill));
    }
    return colours;
}

/// A look and a size in pixels, and the copies of their corners.
using CopyKey = std::tuple<int, int, int, QRgb, QRgb, qreal>;

struct Copy {
    /// The four corners' squares side by side, top left, top right, bottom left, bottom right; null if
    /// the grab did not give the pixels expected along the straight sides, and then never drawn so.
    QImage corners;
    bool done = false;
    /// The last grab, kept: one under way must not be deleted, nor one whose signal is being handled.
    QSharedPointer<QQuickItemGrabResult> grab;
    /// While the grab is under way, the window that draws it; one whose window has gone never ends.
    QPointer<QQuickWindow> drawing;
};

/// Few: a look for each palette and style at each size of card.
std::map<CopyKey, Copy>& copies() {
    static std::map<CopyKey, Copy> copies;
    return copies;
}

/// The corners cut from a grab of the whole `Rectangle`, if its middle row and column are the colours
/// worked out for its sides, within rounding.
QImage cornersOf(QImage grabbed, QSize pixels, int corner, const SideColours& expected) {
    if (grabbed.size() != pixels)
        return {};
    grabbed.convertTo(QImage::Format_ARGB32_Premultiplied);
    const auto near = [](QRgb one, QRgb other) {
        return std::abs(qRed(one) - qRed(other)) <= 1 && std::abs(qGreen(one) - qGreen(other)) <= 1 &&
               std::abs(qBlue(one) - qBlue(other)) <= 1 && std::abs(qAlpha(one) - qAlpha(other)) <= 1;
    };
    const int width = pixels.width();
    const int height = pixels.height();
    for (int x = 0; x < width; ++x)
        if (!near(grabbed.pixel(x, height / 2), expected.across[static_cast<std::size_t>(x)]))
            return {};
    for (int y = 0; y < corner; ++y)
        if (!near(grabbed.pixel(width / 2, y), expected.top[static_cast<std::size_t>(y)]) ||
            !near(grabbed.pixel(width / 2, height - corner + y),
                  expected.bottom[static_cast<std::size_t>(y)]))
            return {};
    QImage corners(4 * corner, corner, QImage::Format_ARGB32_Premultiplied);
    const std::array<QPoint, 4> from{QPoint(0, 0), QPoint(width - corner, 0), QPoint(0, height - corner),
                                     QPoint(width - corner, height - corner)};
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < corner; ++y)
            for (int x = 0; x < corner; ++x)
                corners.setPixel(i * corner + x, y, grabbed.pixel(from[i] + QPoint(x, y)));
    return corners;
}

class Node : public QSGGeometryNode {
public:
    Node() {
        shape.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&shape);
        setMaterial(&surface);
    }

    /// `size` and `corner` in whole pixels; `ratio` is the window's pixels a unit.
    void setLook(QSize size, int corner, const SideColours& sideColours, const QImage& corners, qreal ratio,
                 QQuickWindow* window) {
        // The columns across the middle, between the corners' rows, in the first row; the rows of the top
        // and of the bottom between the corners, each down a column of its own after them; the corners
        // under the first row, side by side.
        const int width = size.width();
        const int columns = std::max(width, 4 * corner);
        QImage colours(columns + 2, corner + 1, QImage::Format_ARGB32_Premultiplied);
        colours.fill(Qt::transparent);
        for (int x = 0; x < width; ++x)
            colours.setPixel(x, 0, sideColours.across[static_cast<std::size_t>(x)]);
        for (int y = 0; y < corner; ++y) {
            colours.setPixel(columns, y, sideColours.top[static_cast<std::size_t>(y)]);
            colours.setPixel(columns + 1, y, sideColours.bottom[static_cast<std::size_t>(y)]);
        }
        for (int y = 0; y < corner; ++y)
            for (int x = 0; x < 4 * corner; ++x)
                colours.setPixel(x, y + 1, corners.pixel(x, y));
        if (!texture || colours != shownColours) {
            shownColours = colours;
            texture.reset(window->createTextureFromImage(colours));
            texture->setFiltering(QSGTexture::Nearest);
            surface.setTexture(texture.get());
            markDirty(DirtyMaterial);
        }

        // In units, each with its texels, texel for pixel across the strip.
        const QSizeF units = QSizeF(size) / ratio;
        const qreal side = corner / ratio;
        const auto u = [&](qreal texel) { return static_cast<float>(texel / colours.width()); };
        const auto v = [&](qreal texel) { return static_cast<float>(texel / colours.height()); };
        struct Part {
            QRectF rect;
            float left, top, right, bottom;
        };
        const qreal right = units.width() - side;
        const qreal bottom = units.height() - side;
        const std::array<Part, 7> parts{{
            // A hair over a texel a pixel, so that the quick path copies the row whole.
            {{0, side, units.width(), bottom - side}, 0, v(0.5), u(width * kOverOne), v(0.5)},
            {{side, 0, right - side, side}, u(columns + 0.5), 0, u(columns + 0.5), v(corner)},
            {{side, bottom, right - side, side}, u(columns + 1.5), 0, u(columns + 1.5), v(corner)},
            {{0, 0, side, side}, 0, v(1), u(corner), v(corner + 1)},
            {{right, 0, side, side}, u(corner), v(1), u(2 * corner), v(corner + 1)},
            {{0, bottom, side, side}, u(2 * corner), v(1), u(3 * corner), v(corner + 1)},
            {{right, bottom, side, side}, u(3 * corner), v(1), u(4 * corner), v(corner + 1)},
        }};
        shape.allocate(6 * static_cast<int>(parts.size()));
        QSGGeometry::TexturedPoint2D* vertex = shape.vertexDataAsTexturedPoint2D();
        for (const Part& part : parts) {
            const auto place = [&](QPointF at, float s, float t) {
                (vertex++)->set(static_cast<float>(at.x()), static_cast<float>(at.y()), s, t);
            };
            const QRectF& rect = part.rect;
            place(rect.topLeft(), part.left, part.top);
            place(rect.topRight(), part.right, part.top);
            place(rect.bottomLeft(), part.left, part.bottom);
            place(rect.topRight(), part.right, part.top);
            place(rect.bottomRight(), part.right, part.bottom);
            place(rect.bottomLeft(), part.left, part.bottom);
        }
        shape.markVertexDataDirty();
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry shape{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
    PremultipliedTextureMaterial surface;
    QImage shownColours;
    std::unique_ptr<QSGTexture> texture;
};

} // namespace

RectangleSides::RectangleSides(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &RectangleSides::lookChanged, this, [this] { corners = {}; });
    connect(this, &RectangleSides::lookChanged, this, &QQuickItem::update);
    connect(this, &RectangleSides::lookChanged, this, [this] { watch(window()); });
}

void RectangleSides::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void RectangleSides::watch(QQuickWindow* window) {
    settleAfterEachFrame(afterAnimating, window, wanted, this, &RectangleSides::settle);
}

void RectangleSides::settle() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const auto whole = [](qreal pixels) { return std::abs(pixels - std::round(pixels)) < 1e-4; };
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    const int side = cornerPixels(radius, ratio);
    // The strip's program leaves the opacity out.
    const bool placed = wanted && shape && effectiveOpacity(*this) >= 1 && radius > 0 &&
                        whole(width() * ratio) && whole(height() * ratio) && pixels.width() > 2 * side &&
                        pixels.height() > 2 * side && liesOnWholePixels(*this);
    if (placed && corners.isNull())
        corners = cornersFor(pixels, side, ratio);
    const bool now = placed && !corners.isNull();
    if (now == drawn)
        return;
    drawn = now;
    update();
    emit drawnChanged();
}

QImage RectangleSides::cornersFor(QSize pixels, int side, qreal ratio) {
    const CopyKey key{pixels.width(), pixels.height(), side, color.rgba(), borderColor.rgba(), ratio};
    Copy& copy = copies()[key];
    if (copy.done || copy.drawing)
        return copy.corners;
    // The `Rectangle` is grabbed while it shows, as Qt Quick draws it, over nothing.
    if (!shape->isVisible() || !window() || !window()->isExposed())
        return {};
    copy.grab = shape->grabToImage();
    // Not to be asked again at every frame: the `Rectangle` stays.
    copy.done = !copy.grab;
    if (!copy.grab)
        return {};
    copy.drawing = window();
    const SideColours expected = sideColours(pixels.width(), side, color, borderColor, ratio);
    const QQuickItemGrabResult* result = copy.grab.data();
    connect(result, &QQuickItemGrabResult::ready, result, [key, pixels, side, expected, result] {
        Copy& done = copies()[key];
        const QImage grabbed = result->image();
        // Empty if the `Rectangle` went before it was drawn: the next item asks anew.
        done.done = !grabbed.isNull();
        done.corners = cornersOf(grabbed, pixels, side, expected);
        // Every item of that look takes the copy as it next settles.
        if (const QPointer<QQuickWindow> window = std::exchange(done.drawing, nullptr))
            window->update();
    });
    return {};
}

void RectangleSides::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        corners = {};
        update();
    }
}

QSGNode* RectangleSides::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!drawn) {
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<Node*>(old) : new Node;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    const int side = cornerPixels(radius, ratio);
    node->setLook(pixels, side, sideColours(pixels.width(), side, color, borderColor, ratio), corners, ratio,
                  window());
    return node;
}

} // namespace lb
