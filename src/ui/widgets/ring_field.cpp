#include "ui/widgets/ring_field.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ranges>
#include <vector>

namespace lb {
namespace {

/// A colour with premultiplied alpha, each channel between 0 and 1.
struct Premultiplied {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    // As the renderer takes a shape's colour: eight bits a channel.
    static Premultiplied of(const QColor& color) {
        const QColor rgb = color.toRgb();
        const double alpha = rgb.alphaF();
        const auto eightBits = [](double share) { return std::round(share * 255) / 255; };
        return {eightBits(rgb.redF() * alpha), eightBits(rgb.greenF() * alpha),
                eightBits(rgb.blueF() * alpha), eightBits(alpha)};
    }

    [[nodiscard]] Premultiplied over(const Premultiplied& under) const {
        const double through = 1 - alpha;
        return {red + under.red * through, green + under.green * through, blue + under.blue * through,
                alpha + under.alpha * through};
    }

    [[nodiscard]] Premultiplied mixedWith(const Premultiplied& other, double share) const {
        const auto mix = [share](double from, double to) { return from + (to - from) * share; };
        return {mix(red, other.red), mix(green, other.green), mix(blue, other.blue), mix(alpha, other.alpha)};
    }
};

void setVertex(QSGGeometry::ColoredPoint2D& vertex, QPointF at, const Premultiplied& color) {
    const auto channel = [](double share) {
        return static_cast<uchar>(std::lround(std::clamp(share, 0.0, 1.0) * 255));
    };
    vertex.set(static_cast<float>(at.x()), static_cast<float>(at.y()), channel(color.red),
               channel(color.green), channel(color.blue), channel(color.alpha));
}

/// The directions of a circle's corners as the renderer builds a round shape: one on each axis and up to
/// eighteen sides in each quarter.
std::vector<QPointF> directionsFor(qreal radius) {
    const int sides = std::clamp(static_cast<int>(std::ceil(radius * std::numbers::pi / 2 / 4)), 3, 18);
    std::vector<QPointF> directions;
    for (int corner = 0; corner < 4 * sides; ++corner) {
        const double angle = corner * std::numbers::pi / 2 / sides;
        directions.emplace_back(std::cos(angle), std::sin(angle));
    }
    return directions;
}

/// A corner of a shape, and how far across a circle's soft edge it lies: 0 inside, 1 beyond.
struct Corner {
    QPointF at;
    double fade = 0;
};

/// What of a convex shape lies on one side of a line across `axis`: beyond `at` for a `side` of 1, before it
/// for -1. A side is cut at the same point whichever way round it is taken, so that shapes that share it
/// meet without a crack, and the new corners lie on the line itself.
std::vector<Corner> cutAt(const std::vector<Corner>& shape, qreal at, int side,
                          Qt::Orientation axis = Qt::Vertical) {
    const auto along = [axis](QPointF point) { return axis == Qt::Vertical ? point.y() : point.x(); };
    std::vector<Corner> kept;
    for (size_t corner = 0; corner < shape.size(); ++corner) {
        const Corner& from = shape[corner];
        const Corner& to = shape[(corner + 1) % shape.size()];
        const bool fromKept = (along(from.at) - at) * side >= 0;
        const bool toKept = (along(to.at) - at) * side >= 0;
        if (fromKept)
            kept.push_back(from);
        if (fromKept != toKept) {
            const auto& [near, far] = along(from.at) < along(to.at) ? std::tie(from, to) : std::tie(to, from);
            const double share = (at - along(near.at)) / (along(far.at) - along(near.at));
            Corner cut{near.at + (far.at - near.at) * share, near.fade + (far.fade - near.fade) * share};
            (axis == Qt::Vertical ? cut.at.ry() : cut.at.rx()) = at;
            kept.push_back(cut);
        }
    }
    return kept;
}

/// Whether a convex shape covers any area.
bool hasArea(const std::vector<Corner>& shape) {
    double twice = 0;
    for (size_t corner = 0; corner < shape.size(); ++corner) {
        const QPointF from = shape[corner].at;
        const QPointF to = shape[(corner + 1) % shape.size()].at;
        twice += from.x() * to.y() - to.x() * from.y();
    }
    return std::abs(twice) > 1e-9;
}

/// The span of a convex shape at a height, if it reaches there.
std::optional<std::pair<qreal, qreal>> spanAt(const std::vector<Corner>& shape, qreal y) {
    std::optional<std::pair<qreal, qreal>> span;
    for (size_t corner = 0; corner < shape.size(); ++corner) {
        const QPointF from = shape[corner].at;
        const QPointF to = shape[(corner + 1) % shape.size()].at;
        if (y < std::min(from.y(), to.y()) || y > std::max(from.y(), to.y()))
            continue;
        const qreal x = from.y() == to.y()
                            ? from.x()
                            : from.x() + (to.x() - from.x()) * (y - from.y()) / (to.y() - from.y());
        span = span ? std::pair(std::min(span->first, x), std::max(span->second, x)) : std::pair(x, x);
    }
    return span;
}

/// Where the window's pixels lie, in the item's coordinates.
class PixelGrid {
public:
    PixelGrid(QPointF origin, qreal ratio) : origin(origin), ratio(ratio) {}

    [[nodiscard]] qreal atOrAfter(qreal at, Qt::Orientation axis) const {
        return fromDevice(std::ceil(toDevice(at, axis) - kNear), axis);
    }
    [[nodiscard]] qreal atOrBefore(qreal at, Qt::Orientation axis) const {
        return fromDevice(std::floor(toDevice(at, axis) + kNear), axis);
    }
    [[nodiscard]] qreal nearest(qreal at, Qt::Orientation axis) const {
        return fromDevice(std::round(toDevice(at, axis)), axis);
    }
    [[nodiscard]] bool onLine(qreal at, Qt::Orientation axis) const {
        return std::abs(toDevice(at, axis) - std::round(toDevice(at, axis))) < kNear;
    }
    /// The lines between `from` and `to` on which the renderer's tiles of rows begin.
    [[nodiscard]] std::vector<qreal> tileRowsBetween(qreal from, qreal to) const {
        std::vector<qreal> rows;
        for (qreal row = std::ceil(toDevice(from, Qt::Vertical) / kTile + kNear) * kTile;
             row < toDevice(to, Qt::Vertical) - kNear; row += kTile)
            rows.push_back(fromDevice(row, Qt::Vertical));
        return rows;
    }

private:
    static constexpr qreal kNear = 1e-4;
    // A software renderer draws a tile of 64 by 64 pixels quickly only when all that lies on it is
    // rectangles on whole pixels.
    static constexpr qreal kTile = 64;

    [[nodiscard]] qreal toDevice(qreal at, Qt::Orientation axis) const {
        return at * ratio + (axis == Qt::Vertical ? origin.y() : origin.x());
    }
    [[nodiscard]] qreal fromDevice(qreal at, Qt::Orientation axis) const {
        return (at - (axis == Qt::Vertical ? origin.y() : origin.x())) / ratio;
    }

    QPointF origin;
    qreal ratio;
};

// Within half a pixel of its radius a circle's edge fades out, as an antialiased shape's does.
constexpr qreal kSoftness = 0.5;

/// The corners of a circle less its soft edge.
std::vector<Corner> insideOf(QPointF centre, qreal radius) {
    std::vector<Corner> corners;
    for (const QPointF direction : directionsFor(radius))
        corners.push_back({centre + direction * (radius - kSoftness)});
    return corners;
}

/// Triangles and rectangles of one geometry, each corner with the middle of its band, which picks the
/// colour there.
class Laid {
public:
    void piece(const std::vector<Corner>& kept, qreal middle) {
        const auto first = static_cast<quint16>(corners.size());
        for (size_t corner = 2; corner < kept.size(); ++corner)
            for (const size_t index : {size_t{0}, corner - 1, corner})
                triangles.push_back(static_cast<quint16>(first + index));
        add(kept, middle);
    }

    void rectangle(const QRectF& area, qreal middle) {
        const auto first = static_cast<quint16>(corners.size());
        for (const int corner : {0, 1, 2, 0, 2, 3})
            rectangles.push_back(static_cast<quint16>(first + corner));
        add({{area.topLeft()}, {area.topRight()}, {area.bottomRight()}, {area.bottomLeft()}}, middle);
    }

    /// The renderer takes the triangles of a draw two at a time, and draws a pair that makes a rectangle
    /// on the screen's axes as one: the rectangles come first and the triangles make pairs, so that the
    /// geometries that Qt Quick draws together keep them paired too.
    void into(QSGGeometry& geometry,
              const std::function<Premultiplied(const Corner&, qreal)>& colourAt) const {
        const bool odd = triangles.size() % 6 != 0;
        geometry.allocate(static_cast<int>(corners.size()),
                          static_cast<int>(rectangles.size() + triangles.size() + (odd ? 3 : 0)));
        QSGGeometry::ColoredPoint2D* vertices = geometry.vertexDataAsColoredPoint2D();
        for (size_t corner = 0; corner < corners.size(); ++corner)
            setVertex(vertices[corner], corners[corner].at, colourAt(corners[corner], middles[corner]));
        quint16* indices = std::ranges::copy(rectangles, geometry.indexDataAsUShort()).out;
        indices = std::ranges::copy(triangles, indices).out;
        // A triangle with no area completes the last pair.
        if (odd)
            std::fill_n(indices, 3, triangles.back());
    }

private:
    void add(const std::vector<Corner>& kept, qreal middle) {
        corners.insert(corners.end(), kept.begin(), kept.end());
        middles.insert(middles.end(), kept.size(), middle);
    }

    std::vector<Corner> corners;
    std::vector<qreal> middles;
    std::vector<quint16> rectangles;
    std::vector<quint16> triangles;
};

/// The runs of whole pixels on which `outer` less `hole` covers every row of a band, if the band's edges
/// lie between two rows of pixels.
std::vector<std::pair<qreal, qreal>> coveredColumns(const std::vector<Corner>& outer,
                                                    const std::vector<Corner>& hole, qreal top, qreal bottom,
                                                    const PixelGrid& grid) {
    if (outer.empty() || !grid.onLine(top, Qt::Vertical) || !grid.onLine(bottom, Qt::Vertical))
        return {};
    // A convex shape's narrowest span over a band is at its top or its bottom.
    const auto atTop = spanAt(outer, top);
    const auto atBottom = spanAt(outer, bottom);
    if (!atTop || !atBottom)
        return {};
    std::vector<std::pair<qreal, qreal>> runs{
        {std::max(atTop->first, atBottom->first), std::min(atTop->second, atBottom->second)}};
    const std::vector<Corner> holeHere = hole.empty() ? hole : cutAt(cutAt(hole, top, 1), bottom, -1);
    if (hasArea(holeHere)) {
        const auto [left, right] = std::ranges::minmax(
            holeHere | std::views::transform([](const Corner& corner) { return corner.at.x(); }));
        runs = {{runs.front().first, left}, {right, runs.front().second}};
    }
    std::vector<std::pair<qreal, qreal>> columns;
    for (const auto& [from, to] : runs) {
        const qreal first = grid.atOrAfter(from, Qt::Horizontal);
        const qreal last = grid.atOrBefore(to, Qt::Horizontal);
        if (last > first)
            columns.emplace_back(first, last);
    }
    return columns;
}

/// Convex `pieces`, which together cover `outer` less `hole`, cut into the bands between `cuts`. Where a
/// band covers a run of whole pixels on all its rows, that run is one rectangle and the pieces keep only
/// what lies beside it, so that the renderer's tiles away from the circles' edges hold rectangles only.
void layBands(Laid& laid, const std::vector<std::vector<Corner>>& pieces, const std::vector<qreal>& cuts,
              const PixelGrid& grid, const std::vector<Corner>& outer, const std::vector<Corner>& hole) {
    for (size_t band = 1; band < cuts.size(); ++band) {
        const qreal top = cuts[band - 1];
        const qreal bottom = cuts[band];
        const qreal middle = (top + bottom) / 2;
        const std::vector<std::pair<qreal, qreal>> columns = coveredColumns(outer, hole, top, bottom, grid);
        for (const auto& [from, to] : columns)
            laid.rectangle(QRectF(QPointF(from, top), QPointF(to, bottom)), middle);
        for (const std::vector<Corner>& piece : pieces) {
            const auto [highest, lowest] = std::ranges::minmax(
                piece | std::views::transform([](const Corner& corner) { return corner.at.y(); }));
            if (lowest <= top || highest >= bottom)
                continue;
            std::vector<std::vector<Corner>> beside{cutAt(cutAt(piece, top, 1), bottom, -1)};
            for (const auto& [from, to] : columns) {
                std::vector<std::vector<Corner>> cut;
                for (const std::vector<Corner>& part : beside)
                    for (std::vector<Corner> kept :
                         {cutAt(part, from, -1, Qt::Horizontal), cutAt(part, to, 1, Qt::Horizontal)})
                        if (hasArea(kept))
                            cut.push_back(std::move(kept));
                beside = std::move(cut);
            }
            for (const std::vector<Corner>& part : beside)
                if (hasArea(part))
                    laid.piece(part, middle);
        }
    }
}

/// One layer of the field, drawn with the colours of its corners.
class LayerNode : public QSGGeometryNode {
public:
    /// An opaque layer lets the renderer skip what lies under it.
    explicit LayerNode(bool opaque) {
        material.setFlag(QSGMaterial::Blending, !opaque);
        setFlag(OwnedByParent);
        setGeometry(&shape);
        setMaterial(&material);
        shape.setDrawingMode(QSGGeometry::DrawTriangles);
    }

    void set(const Laid& laid, const std::function<Premultiplied(const Corner&, qreal)>& colourAt) {
        laid.into(shape, colourAt);
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry shape{QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0};
    QSGVertexColorMaterial material;
};

/// The inside of a circle less the inside of the next smaller one, which lies above it, so that each pixel
/// is drawn once: a ring of four-sided pieces between the corners of the two, which point the same ways.
/// With fewer sides, the smaller circle is drawn over this one whole.
Laid disc(QPointF centre, qreal radius, qreal hole, const std::vector<qreal>& cuts, const PixelGrid& grid) {
    const std::vector<Corner> outer = insideOf(centre, radius);
    const std::vector<Corner> inner = hole > 0 ? insideOf(centre, hole) : std::vector<Corner>();
    std::vector<std::vector<Corner>> pieces;
    Laid laid;
    if (inner.size() != outer.size()) {
        layBands(laid, {outer}, cuts, grid, outer, {});
        return laid;
    }
    for (size_t corner = 0; corner < outer.size(); ++corner) {
        const size_t next = (corner + 1) % outer.size();
        pieces.push_back({outer[corner], outer[next], inner[next], inner[corner]});
    }
    layBands(laid, pieces, cuts, grid, outer, inner);
    return laid;
}

/// The field outside the largest circle, so that nothing is drawn under the circles: in each strip between
/// the cuts and the hole's corners, one shape each side of the hole, whose sides are straight there.
Laid ground(QSizeF size, const std::vector<qreal>& cuts, const std::vector<Corner>& hole,
            const PixelGrid& grid) {
    const qreal width = size.width();
    std::vector<qreal> heights = cuts;
    for (const Corner& corner : hole)
        if (corner.at.y() > cuts.front() && corner.at.y() < cuts.back())
            heights.push_back(corner.at.y());
    std::ranges::sort(heights);
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::vector<std::vector<Corner>> pieces;
    for (size_t strip = 1; strip < heights.size(); ++strip) {
        const qreal top = heights[strip - 1];
        const qreal bottom = heights[strip];
        const auto atTop = spanAt(hole, top);
        const auto atBottom = spanAt(hole, bottom);
        if (!atTop || !atBottom || !spanAt(hole, (top + bottom) / 2)) {
            pieces.push_back({{{0, top}}, {{width, top}}, {{width, bottom}}, {{0, bottom}}});
        } else {
            const auto inside = [width](qreal x) { return std::clamp(x, 0.0, width); };
            pieces.push_back({{{0, top}},
                              {{inside(atTop->first), top}},
                              {{inside(atBottom->first), bottom}},
                              {{0, bottom}}});
            pieces.push_back({{{inside(atTop->second), top}},
                              {{width, top}},
                              {{width, bottom}},
                              {{inside(atBottom->second), bottom}}});
        }
    }
    Laid laid;
    const std::vector<Corner> whole{{{0, 0}}, {{width, 0}}, {{width, size.height()}}, {{0, size.height()}}};
    layBands(laid, pieces, cuts, grid, whole, hole);
    return laid;
}

/// The soft edges of every circle: a band a pixel wide that fades from the ring's colour to nothing, cut
/// into the same bands as the discs, so that their corners meet.
Laid edges(QPointF centre, const QList<qreal>& radii, const std::vector<qreal>& cuts, const PixelGrid& grid) {
    std::vector<std::vector<Corner>> pieces;
    for (const qreal radius : radii) {
        const std::vector<Corner> inner = insideOf(centre, radius);
        const std::vector<QPointF> directions = directionsFor(radius);
        for (size_t corner = 0; corner < inner.size(); ++corner) {
            const size_t next = (corner + 1) % inner.size();
            pieces.push_back({inner[corner],
                              inner[next],
                              {centre + directions[next] * (radius + kSoftness), 1},
                              {centre + directions[corner] * (radius + kSoftness), 1}});
        }
    }
    Laid laid;
    layBands(laid, pieces, cuts, grid, {}, {});
    return laid;
}

} // namespace

QSGNode* RingField::nodesAt(QPointF pixelOrigin, qreal devicePixelRatio) const {
    QList<qreal> circles;
    std::ranges::copy_if(radii, std::back_inserter(circles), [](qreal radius) { return radius > kSoftness; });
    std::ranges::sort(circles, std::greater());
    if (height() <= 0 || width() <= 0)
        return nullptr;
    const qreal height = this->height();
    const PixelGrid grid(pixelOrigin, devicePixelRatio);

    const Premultiplied ring = Premultiplied::of(ringColor);
    const Premultiplied upper = Premultiplied::of(topColor);
    const Premultiplied lower = Premultiplied::of(bottomColor);
    std::vector<Premultiplied> shades;
    std::ranges::transform(shade, std::back_inserter(shades), &Premultiplied::of);
    // The shade begins on a row of pixels, so that the bands cut from it do too.
    const qreal shadeTop =
        shades.empty() ? height : grid.nearest(height - std::clamp(shadeHeight, 0.0, height), Qt::Vertical);
    const qreal shadeSpan = std::max(0.0, height - shadeTop);

    // The shade blends its colours from one to the next in a straight line, and so does the gradient:
    // the field under the shade follows neither, so it is cut into bands thin enough for a straight line
    // to stay within rounding of it. The renderer's tiles of rows cut it too, so that a band's rectangles
    // fill the tiles that they cross from top to bottom.
    constexpr int kBandsBetweenShades = 4;
    std::vector<qreal> cuts = grid.tileRowsBetween(0, height);
    cuts.push_back(0);
    if (shadeSpan > 0) {
        const int bands = std::max(1, kBandsBetweenShades * (static_cast<int>(shades.size()) - 1));
        for (int band = 0; band < bands; ++band)
            cuts.push_back(band == 0 ? shadeTop
                                     : grid.nearest(shadeTop + shadeSpan * band / bands, Qt::Vertical));
    }
    cuts.push_back(height);
    std::ranges::sort(cuts);
    cuts.erase(
        std::unique(cuts.begin(), cuts.end(), [](qreal one, qreal other) { return other - one < 1e-6; }),
        cuts.end());
    // The shade at a height, in the band about `middle`: at the shade's top edge, the band above it has
    // none.
    const auto shadeAt = [&](qreal y, qreal middle) {
        if (shadeSpan <= 0 || middle < shadeTop)
            return Premultiplied{};
        if (shades.size() == 1)
            return shades.front();
        const qreal along = std::clamp((y - shadeTop) / shadeSpan, 0.0, 1.0) * (shades.size() - 1);
        const auto from = std::min(static_cast<size_t>(along), shades.size() - 2);
        return shades[from].mixedWith(shades[from + 1], along - from);
    };
    const auto fieldAt = [&](qreal y, qreal middle, qsizetype rings) {
        Premultiplied color = upper.mixedWith(lower, std::clamp(y / height, 0.0, 1.0));
        for (qsizetype layer = 0; layer < rings; ++layer)
            color = ring.over(color);
        return shadeAt(y, middle).over(color);
    };

    auto* root = new QSGNode;
    const auto add = [root](const Laid& laid, bool opaque, auto colourAt) {
        auto* node = new LayerNode(opaque);
        node->set(laid, colourAt);
        root->appendChildNode(node);
    };
    // The hole is the largest circle's own shape, so that the pieces beside the ground's rectangles lie
    // on that circle's edge.
    const std::vector<Corner> hole =
        circles.empty() ? std::vector<Corner>() : insideOf(centre, circles.front());
    add(ground(size(), cuts, hole, grid), true,
        [&](const Corner& corner, qreal middle) { return fieldAt(corner.at.y(), middle, 0); });
    for (qsizetype circle = 0; circle < circles.size(); ++circle) {
        // The largest comes first, so that each smaller one lies above those that contain it.
        const qreal inner = circle + 1 < circles.size() ? circles[circle + 1] : 0;
        add(disc(centre, circles[circle], inner, cuts, grid), true,
            [&](const Corner& corner, qreal middle) { return fieldAt(corner.at.y(), middle, circle + 1); });
    }
    if (circles.empty())
        return root;
    // The ring's edge as seen through the shade over it, blended over a field that has the shade already.
    add(edges(centre, circles, cuts, grid), false, [&](const Corner& corner, qreal middle) {
        const Premultiplied over = shadeAt(corner.at.y(), middle);
        const double through = 1 - over.alpha;
        const double kept = 1 - corner.fade;
        return Premultiplied{(ring.red * through + over.red * ring.alpha) * kept,
                             (ring.green * through + over.green * ring.alpha) * kept,
                             (ring.blue * through + over.blue * ring.alpha) * kept, ring.alpha * kept};
    });
    return root;
}

RingField::RingField(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &RingField::lookChanged, this, &QQuickItem::update);
}

void RingField::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QPointF RingField::pixelOrigin() const {
    return window() ? mapToScene({}) * window()->effectiveDevicePixelRatio() : QPointF();
}

void RingField::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    disconnect(moves);
    // Where the field lies on the pixels decides its rectangles: a field that came into place by an
    // animation is built again where it comes to rest, once, as its window draws the frame that shows it.
    if (value.window)
        moves = connect(value.window, &QQuickWindow::afterAnimating, this, [this] {
            if (pixelOrigin() != builtAt)
                update();
        });
}

QSGNode* RingField::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    delete old;
    // Rebuilt whenever the look changes, which is at most once for each game shown, and where the field
    // comes to rest.
    builtAt = pixelOrigin();
    return nodesAt(builtAt, window() ? window()->effectiveDevicePixelRatio() : 1);
}

} // namespace lb
