#pragma once

#include <QQuickItem>

namespace lb {

/// Keeps what is drawn under it, over its whole area, off the software renderer's quick path, so that it
/// looks as it does on any other tile. That path takes a tile of 64x64 pixels that holds nothing but
/// rectangles and works in eight bits a channel: it blends a translucent colour and steps along a gradient
/// rounding otherwise than the general path, which draws every tile that holds any other shape, text or
/// a rounded edge. Where a translucent or graded fill covers whole tiles beside such tiles, that shows as a
/// faint pattern of blocks fixed on the screen. This item draws a thin slanted band, which is no rectangle
/// and changes no pixel (its colour is transparent), across its width every 32 units, so that every tile
/// under it holds a shape of another kind and goes by the general path.
class ExactTiles : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ExactTiles(QQuickItem* parent = nullptr);

    /// Of the bands, in units: at most half a tile at the smallest scale at which the views draw.
    static constexpr qreal kSpacing = 32;

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

} // namespace lb
