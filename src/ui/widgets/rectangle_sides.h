#pragma once

#include <QColor>
#include <QQuickItem>

namespace lb {

/// A rounded, smoothed Qt Quick `Rectangle` with a border one unit wide (`shape`), drawn with its pixels
/// while it rests on the window's pixels at full opacity. Qt Quick draws such a `Rectangle` as one strip of
/// triangles across the whole of it, which keeps every tile of it off a software renderer's quick path.
/// Along a straight side its smoothing gives each row (or column) of pixels one colour, so this draws those
/// rows and the inside from a strip of texels, texel for pixel, on that path; the four corners' squares,
/// whole pixels that hold every pixel whose centre lies in an arc, come from a copy of the `Rectangle`'s own
/// pixels, grabbed once for each look and size. Until then, and wherever it cannot draw, it draws nothing and
/// the `Rectangle` is to be shown.
class RectangleSides : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color MEMBER color NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor MEMBER borderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER radius NOTIFY lookChanged)
    /// The `Rectangle` drawn in its place, of its size and look, whose corners are grabbed while it shows.
    Q_PROPERTY(QQuickItem* shape MEMBER shape NOTIFY lookChanged)
    /// Whether to draw where it can; it then looks at its place at every frame.
    Q_PROPERTY(bool wanted MEMBER wanted NOTIFY lookChanged)
    /// Wanted, on whole pixels of its window, its size too, neither scaled nor turned, under no opacity,
    /// larger than its corners, and with their copy at hand.
    Q_PROPERTY(bool drawn READ isDrawn NOTIFY drawnChanged)

public:
    explicit RectangleSides(QQuickItem* parent = nullptr);

    [[nodiscard]] bool isDrawn() const { return drawn; }

signals:
    void lookChanged();
    void drawnChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void watch(QQuickWindow* window);
    void settle();
    /// The copy of the corners for the look, at that size, or null while it is grabbed.
    QImage cornersFor(QSize pixels, int side, qreal ratio);

    QColor color;
    QColor borderColor;
    qreal radius = 0;
    QQuickItem* shape = nullptr;
    bool wanted = false;
    bool drawn = false;
    /// The corners' squares side by side, from the copy for the look shown; null until it is at hand.
    QImage corners;
    QMetaObject::Connection afterAnimating;
};

} // namespace lb
