#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>

namespace lb {

/// Translucent circles round one centre over a vertical gradient that spans the item, drawn as a software
/// renderer fills them cheaply: the inside of each circle is opaque, in the colour that the gradient takes
/// under as many circles as cover it, and only the soft edges are blended. It draws the circles alone; the
/// gradient under them is drawn apart, with the same two colours. Lengths are in pixels.
class RingField : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor topColor MEMBER topColor NOTIFY lookChanged)
    Q_PROPERTY(QColor bottomColor MEMBER bottomColor NOTIFY lookChanged)
    Q_PROPERTY(QColor ringColor MEMBER ringColor NOTIFY lookChanged)
    Q_PROPERTY(QPointF centre MEMBER centre NOTIFY lookChanged)
    Q_PROPERTY(QList<qreal> radii MEMBER radii NOTIFY lookChanged)

public:
    explicit RingField(QQuickItem* parent = nullptr);

signals:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor topColor;
    QColor bottomColor;
    QColor ringColor;
    QPointF centre;
    QList<qreal> radii;
};

} // namespace lb
