#include "ui/widgets/ring_field.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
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

/// What of a convex shape lies on one side of a horizontal line: below `y` for a `side` of 1, above it
/// for -1.
std::vector<QPointF> cutAt(const std::vector<QPointF>& shape, qreal y, int side) {
    std::vector<QPointF> kept;
    for (size_t corner = 0; corner < shape.size(); ++corner) {
        const QPointF from = shape[corner];
        const QPointF to = shape[(corner + 1) % shape.size()];
        const bool fromKept = (from.y() - y) * side >= 0;
        const bool toKept = (to.y() - y) * side >= 0;
        if (fromKept)
            kept.push_back(from);
        if (fromKept != toKept)
            kept.push_back(from + (to - from) * ((y - from.y()) / (to.y() - from.y())));
    }
    return kept;
}

// Within half a pixel of its radius a circle's edge fades out, as an antialiased shape's does.
constexpr qreal kSoftness = 0.5;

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
    /// once. It is cut to the gradient's height, and its colour at each corner is that of the gradient
    /// there: the colour changes only from top to bottom, so that the renderer's blend of the corners'
    /// colours is the gradient's, which it could not be beyond the colours' range.
    void set(QPointF centre, qreal radius, qreal hole, qreal height,
             const std::function<Premultiplied(qreal)>& colourAt) {
        const auto insideOf = [&](qreal circle) {
            std::vector<QPointF> corners;
            for (const QPointF direction : directionsFor(circle))
                corners.push_back(centre + direction * (circle - kSoftness));
            return corners;
        };
        const std::vector<QPointF> outer = insideOf(radius);
        const std::vector<QPointF> inner = hole > 0 ? insideOf(hole) : std::vector<QPointF>();
        std::vector<std::vector<QPointF>> pieces;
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
        std::vector<QPointF> corners;
        std::vector<quint16> indices;
        for (const std::vector<QPointF>& piece : pieces) {
            const std::vector<QPointF> kept = cutAt(cutAt(piece, 0, 1), height, -1);
            const auto first = static_cast<quint16>(corners.size());
            for (size_t corner = 2; corner < kept.size(); ++corner)
                for (const size_t index : {size_t{0}, corner - 1, corner})
                    indices.push_back(static_cast<quint16>(first + index));
            corners.insert(corners.end(), kept.begin(), kept.end());
        }
        shape.allocate(static_cast<int>(corners.size()), static_cast<int>(indices.size()));
        QSGGeometry::ColoredPoint2D* vertices = shape.vertexDataAsColoredPoint2D();
        for (size_t corner = 0; corner < corners.size(); ++corner)
            setVertex(vertices[corner], corners[corner], colourAt(corners[corner].y()));
        std::ranges::copy(indices, shape.indexDataAsUShort());
        markDirty(DirtyGeometry);
    }

private:
    QSGGeometry shape{QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0};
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

    void set(QPointF centre, const QList<qreal>& radii, const Premultiplied& color) {
        std::vector<std::vector<QPointF>> directions;
        int vertexCount = 0;
        for (const qreal radius : radii) {
            directions.push_back(directionsFor(radius));
            vertexCount += 2 * static_cast<int>(directions.back().size());
        }
        bands.allocate(vertexCount, 3 * vertexCount);
        QSGGeometry::ColoredPoint2D* vertices = bands.vertexDataAsColoredPoint2D();
        quint16* indices = bands.indexDataAsUShort();
        int first = 0;
        for (qsizetype ring = 0; ring < radii.size(); ++ring) {
            const auto corners = static_cast<int>(directions[ring].size());
            for (int corner = 0; corner < corners; ++corner) {
                const QPointF direction = directions[ring][corner];
                setVertex(vertices[first + 2 * corner], centre + direction * (radii[ring] - kSoftness),
                          color);
                setVertex(vertices[first + 2 * corner + 1], centre + direction * (radii[ring] + kSoftness),
                          {});
                const auto inner = static_cast<quint16>(first + 2 * corner);
                const auto next = static_cast<quint16>(first + 2 * ((corner + 1) % corners));
                for (const quint16 index :
                     {inner, static_cast<quint16>(inner + 1), static_cast<quint16>(next + 1), inner,
                      static_cast<quint16>(next + 1), next})
                    *indices++ = index;
            }
            first += 2 * corners;
        }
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
    if (height() <= 0 || circles.empty())
        return nullptr;

    // Rebuilt whenever the look changes, which is at most once for each game shown.
    auto* root = new QSGNode;
    const Premultiplied ring = Premultiplied::of(ringColor);
    const Premultiplied upper = Premultiplied::of(topColor);
    const Premultiplied lower = Premultiplied::of(bottomColor);
    for (qsizetype disc = 0; disc < circles.size(); ++disc) {
        // The largest comes first, so that each smaller one lies above those that contain it.
        auto* node = new DiscNode;
        node->setFlag(QSGNode::OwnedByParent);
        node->set(centre, circles[disc], disc + 1 < circles.size() ? circles[disc + 1] : 0, height(),
                  [&](qreal y) {
                      Premultiplied color = upper.mixedWith(lower, y / height());
                      for (qsizetype layer = 0; layer <= disc; ++layer)
                          color = ring.over(color);
                      return color;
                  });
        root->appendChildNode(node);
    }
    auto* edges = new EdgesNode;
    edges->setFlag(QSGNode::OwnedByParent);
    edges->set(centre, circles, ring);
    root->appendChildNode(edges);
    return root;
}

} // namespace lb
