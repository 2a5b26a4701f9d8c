#pragma once

#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace lb {

/// Stands in for a translucent shape of Qt Quick's (a smoothed, rounded `Rectangle`) that many items draw
/// alike: each draws the texels of `source`, a live `ShaderEffectSource` of one such shape whose
/// `sourceRect` starts `place` of a pixel up and left of the shape's corner, texel for pixel and blended as
/// premultiplied. Qt Quick draws a smoothed rounded shape as a strip of thin triangles, a row for each step
/// of its corners' arcs and the fringes along its edges, and a software renderer shades each block of
/// pixels that a triangle's side cuts once for each triangle there; the copy is two triangles. Its pixels
/// are the shape's own, drawn by the same renderer at the same fraction of a pixel.
///
/// It draws while `wanted`, lying at `place` within a pixel of its window, neither scaled nor turned, under
/// no opacity (its program leaves the opacity out); otherwise it draws nothing and the shape is to be
/// shown. It looks at its place after each frame's animations, so the two hand over within a frame.
///
/// A new `place` only decides again whether it draws, and leaves `lies` as it is until it looks again: the
/// place follows what the copies tell of where they lie, and a copy that told of it while its own place was
/// being written would loop through that binding, leaving the place it was given out of date.
class ShapeCopy : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* source MEMBER source NOTIFY lookChanged)
    /// Where the source's shape lies within a pixel of its texture, in units.
    Q_PROPERTY(QPointF place MEMBER place NOTIFY placeChanged)
    Q_PROPERTY(bool wanted MEMBER wanted NOTIFY lookChanged)
    /// Where this lies within a pixel of its window, in units, while wanted and neither scaled nor turned;
    /// (-1, -1) otherwise. What the source's `place` is to follow.
    Q_PROPERTY(QPointF lies READ liesAt NOTIFY liesChanged)
    Q_PROPERTY(bool drawn READ isDrawn NOTIFY drawnChanged)

public:
    explicit ShapeCopy(QQuickItem* parent = nullptr);

    [[nodiscard]] QPointF liesAt() const { return lies; }
    [[nodiscard]] bool isDrawn() const { return drawn; }

signals:
    void lookChanged();
    void placeChanged();
    void liesChanged();
    void drawnChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void watch(QQuickWindow* window);
    void settle();
    void decide(const std::optional<QPointF>& inPixel);

    QPointer<QQuickItem> source;
    QPointF place;
    bool wanted = false;
    QPointF lies{-1, -1};
    bool drawn = false;
    QMetaObject::Connection afterAnimating;
};

} // namespace lb
