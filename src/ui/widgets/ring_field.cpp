#include "ui/widgets/ring_field.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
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

/// What of a convex shape lies on one side of a horizontal line: below `y` for a `side` of 1, above it
/// for -1. A side is cut at the same point whichever way round it is taken, so that shapes that share it
/// meet without a crack.
std::vector<Corner> cutAt(const std::vector<Corner>& shape, qreal y, int side) {
    std::vector<Corner> kept;
    for (size_t corner = 0; corner < shape.size(); ++corner) {
        const Corner& from = shape[corner];
        const Corner& to = shape[(corner + 1) % shape.size()];
        const bool fromKept = (from.at.y() - y) * side >= 0;
        const bool toKept = (to.at.y() - y) * side >= 0;
        if (fromKept)
            kept.push_back(from);
        if (fromKept != toKept) {
            const auto& [upper, lower] = from.at.y() < to.at.y() ? std::tie(from, to) : std::tie(to, from);
            const double share = (y - upper.at.y()) / (lower.at.y() - upper.at.y());
            kept.push_back(
                {upper.at + (lower.at - upper.at) * share, upper.fade + (lower.fade - upper.fade) * share});
        }
    }
    return kept;
}

// Within half a pixel of its radius a circle's edge fades out, as an antialiased shape's does.
constexpr qreal kSoftness = 0.5;

/// The corners of a circle less its soft edge.
std::vector<Corner> insideOf(QPointF centre, qreal radius) {
    std::vector<Corner> corners;
    for (const QPointF direction : directionsFor(radius))
        corners.push_back({centre + direction * (radius - kSoftness)});
    return corners;
}

/// Convex pieces cut into the bands between `cuts` and laid into `geometry` as triangles, each corner in
/// the colour that `colourAt` gives it and the middle of its band.
void layOut(QSGGeometry& geometry, const std::vector<std::vector<Corner>>& pieces,
            const std::vector<qreal>& cuts,
            const std::function<Premultiplied(const Corner&, qreal)>& colourAt) {
    std::vector<Corner> corners;
    std::vector<qreal> bandOf;
    std::vector<quint16> indices;
    for (const std::vector<Corner>& piece : pieces)
        for (size_t band = 1; band < cuts.size(); ++band) {
            const std::vector<Corner> kept = cutAt(cutAt(piece, cuts[band - 1], 1), cuts[band], -1);
            const auto first = static_cast<quint16>(corners.size());
            for (size_t corner = 2; corner < kept.size(); ++corner)
                for (const size_t index : {size_t{0}, corner - 1, corner})
                    indices.push_back(static_cast<quint16>(first + index));
            corners.insert(corners.end(), kept.begin(), kept.end());
            bandOf.insert(bandOf.end(), kept.size(), (cuts[band - 1] + cuts[band]) / 2);
        }
    geometry.allocate(static_cast<int>(corners.size()), static_cast<int>(indices.size()));
    QSGGeometry::ColoredPoint2D* vertices = geometry.vertexDataAsColoredPoint2D();
    for (size_t corner = 0; corner < corners.size(); ++corner)
        setVertex(vertices[corner], corners[corner].at, colourAt(corners[corner], bandOf[corner]));
    std::ranges::copy(indices, geometry.indexDataAsUShort());
}

class DiscNode : public QSGGeometryNode {
public:
    DiscNode() {
        // Opaque, so that the renderer skips what lies under it.
        material.setFlag(QSGMaterial::Blending, false);
        setGeometry(&shape);
        setMaterial(&material);
        shape.setDrawingMode(QSGGeometry::DrawTriangles);
    }

    /// The inside less the inside of the next smaller circle, which lies above it: each pixel is drawn
    /// once. It is cut into the bands between `cuts`, and its colour at each corner is that of the field
    /// there: the colour changes only from top to bottom and in a straight line within a band, so that
    /// the renderer's blend of the corners' colours is the field's, which it could not be beyond a band.
    void set(QPointF centre, qreal radius, qreal hole, const std::vector<qreal>& cuts,
             const std::function<Premultiplied(qreal, qreal)>& colourAt) {
        const std::vector<Corner> outer = insideOf(centre, radius);
        const std::vector<Corner> inner = hole > 0 ? insideOf(centre, hole) : std::vector<Corner>();
        std::vector<std::vector<Corner>> pieces;
        if (inner.size() == outer.size()) {
            // A ring of four-sided pieces between the corners of the two, which point the same ways.
            for (size_t corner = 0; corner < outer.size(); ++corner) {
                const size_t next = (corner + 1) % outer.size();
                pieces.push_back({outer[corner], outer[next], inner[next], inner[corner]});
            }
        } else {
            // With fewer sides, the smaller circle is drawn over this one.
            pieces.push_back(outer);
        }
        layOut(shape, pieces, cuts,
               [&](const Corner& corner, qreal middle) { return colourAt(corner.at.y(), middle); });
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry shape{QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0};
    QSGVertexColorMaterial material;
};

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

/// The field outside the largest circle, one opaque shape each side of it in every band, so that nothing
/// is drawn under the circles.
class GroundNode : public QSGGeometryNode {
public:
    GroundNode() {
        material.setFlag(QSGMaterial::Blending, false);
        setGeometry(&bands);
        setMaterial(&material);
        bands.setDrawingMode(QSGGeometry::DrawTriangles);
    }

    /// Each band has corners of its own: the shade may begin with a step. Within a band the hole's sides
    /// are straight between two of its corners.
    void set(qreal width, const std::vector<qreal>& cuts, const std::vector<Corner>& hole,
             const std::function<Premultiplied(qreal, qreal)>& colourAt) {
        std::vector<qreal> heights = cuts;
        for (const Corner& corner : hole)
            if (corner.at.y() > cuts.front() && corner.at.y() < cuts.back())
                heights.push_back(corner.at.y());
        std::ranges::sort(heights);
        heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
        std::vector<std::array<QPointF, 4>> pieces;
        std::vector<qreal> middles;
        for (size_t strip = 1; strip < heights.size(); ++strip) {
            const qreal top = heights[strip - 1];
            const qreal bottom = heights[strip];
            const auto below = std::ranges::lower_bound(cuts, (top + bottom) / 2);
            const qreal middle = (*std::prev(below) + *below) / 2;
            const auto atTop = spanAt(hole, top);
            const auto atBottom = spanAt(hole, bottom);
            if (!atTop || !atBottom || !spanAt(hole, (top + bottom) / 2)) {
                pieces.push_back(
                    {QPointF(0, top), QPointF(width, top), QPointF(width, bottom), QPointF(0, bottom)});
            } else {
                const auto inside = [width](qreal x) { return std::clamp(x, 0.0, width); };
                pieces.push_back({QPointF(0, top), QPointF(inside(atTop->first), top),
                                  QPointF(inside(atBottom->first), bottom), QPointF(0, bottom)});
                pieces.push_back({QPointF(inside(atTop->second), top), QPointF(width, top),
                                  QPointF(width, bottom), QPointF(inside(atBottom->second), bottom)});
                middles.push_back(middle);
            }
            middles.push_back(middle);
        }
        const auto count = static_cast<int>(pieces.size());
        bands.allocate(4 * count, 6 * count);
        QSGGeometry::ColoredPoint2D* vertices = bands.vertexDataAsColoredPoint2D();
        quint16* indices = bands.indexDataAsUShort();
        for (int piece = 0; piece < count; ++piece) {
            for (int corner = 0; corner < 4; ++corner) {
                const QPointF at = pieces[piece][corner];
                setVertex(vertices[4 * piece + corner], at, colourAt(at.y(), middles[piece]));
            }
            for (const int corner : {0, 1, 2, 0, 2, 3})
                *indices++ = static_cast<quint16>(4 * piece + corner);
        }
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry bands{QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0};
    QSGVertexColorMaterial material;
};

/// The soft edges of every circle: a band a pixel wide that fades from the ring's colour to nothing.
class EdgesNode : public QSGGeometryNode {
public:
    EdgesNode() {
        setGeometry(&bands);
        setMaterial(&material);
        bands.setDrawingMode(QSGGeometry::DrawTriangles);
    }

    /// Cut into the same bands as the discs, so that their corners meet.
    void set(QPointF centre, const QList<qreal>& radii, const std::vector<qreal>& cuts,
             const std::function<Premultiplied(qreal, qreal)>& colourAt) {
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
        layOut(bands, pieces, cuts, [&](const Corner& corner, qreal middle) {
            const Premultiplied color = colourAt(corner.at.y(), middle);
            const double kept = 1 - corner.fade;
            return Premultiplied{color.red * kept, color.green * kept, color.blue * kept, color.alpha * kept};
        });
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry bands{QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0};
    QSGVertexColorMaterial material;
};

} // namespace

RingField::RingField(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &RingField::lookChanged, this, &QQuickItem::update);
}

void RingField::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* RingField::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    QList<qreal> circles;
    std::ranges::copy_if(radii, std::back_inserter(circles), [](qreal radius) { return radius > kSoftness; });
    std::ranges::sort(circles, std::greater());
    delete old;
    if (height() <= 0 || width() <= 0)
        return nullptr;

    // Rebuilt whenever the look changes, which is at most once for each game shown.
    const Premultiplied ring = Premultiplied::of(ringColor);
    const Premultiplied upper = Premultiplied::of(topColor);
    const Premultiplied lower = Premultiplied::of(bottomColor);
    std::vector<Premultiplied> shades;
    std::ranges::transform(shade, std::back_inserter(shades), &Premultiplied::of);
    const qreal shadeSpan = shades.empty() ? 0 : std::clamp(shadeHeight, 0.0, height());
    const qreal shadeTop = height() - shadeSpan;

    // The shade blends its colours from one to the next in a straight line, and so does the gradient:
    // the field under the shade follows neither, so it is cut into bands thin enough for a straight line
    // to stay within rounding of it.
    constexpr int kBandsBetweenShades = 4;
    std::vector<qreal> cuts{0};
    if (shadeSpan > 0) {
        const int bands = std::max(1, kBandsBetweenShades * (static_cast<int>(shades.size()) - 1));
        for (int band = 0; band < bands; ++band)
            cuts.push_back(shadeTop + shadeSpan * band / bands);
    }
    cuts.push_back(height());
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
        Premultiplied color = upper.mixedWith(lower, std::clamp(y / height(), 0.0, 1.0));
        for (qsizetype layer = 0; layer < rings; ++layer)
            color = ring.over(color);
        return shadeAt(y, middle).over(color);
    };

    auto* root = new QSGNode;
    auto* ground = new GroundNode;
    ground->setFlag(QSGNode::OwnedByParent);
    // The hole reaches a pixel into the largest circle, which is drawn over it, so that no crack opens
    // between the two.
    const std::vector<Corner> hole =
        circles.empty() ? std::vector<Corner>() : insideOf(centre, circles.front() - 1);
    ground->set(width(), cuts, hole, [&](qreal y, qreal middle) { return fieldAt(y, middle, 0); });
    root->appendChildNode(ground);
    for (qsizetype disc = 0; disc < circles.size(); ++disc) {
        // The largest comes first, so that each smaller one lies above those that contain it.
        auto* node = new DiscNode;
        node->setFlag(QSGNode::OwnedByParent);
        node->set(centre, circles[disc], disc + 1 < circles.size() ? circles[disc + 1] : 0, cuts,
                  [&](qreal y, qreal middle) { return fieldAt(y, middle, disc + 1); });
        root->appendChildNode(node);
    }
    if (circles.empty())
        return root;
    auto* edges = new EdgesNode;
    edges->setFlag(QSGNode::OwnedByParent);
    // The ring's edge as seen through the shade over it, blended over a field that has the shade already.
    edges->set(centre, circles, cuts, [&](qreal y, qreal middle) {
        const Premultiplied over = shadeAt(y, middle);
        const double through = 1 - over.alpha;
        return Premultiplied{ring.red * through + over.red * ring.alpha,
                             ring.green * through + over.green * ring.alpha,
                             ring.blue * through + over.blue * ring.alpha, ring.alpha};
    });
    root->appendChildNode(edges);
    return root;
}

} // namespace lb
