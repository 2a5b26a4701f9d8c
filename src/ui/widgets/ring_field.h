#pragma once

#include <QColor>
#include <QList>
#include <QQuickItem>

namespace lb {

/// Translucent circles round one centre over a vertical gradient that spans the item, and a translucent
/// shade over both at the item's foot, drawn as a software renderer fills them cheaply: each pixel is
/// drawn once and opaque, in the colour that the blending of the layers over it would give, and only the
/// circles' soft edges are blended. The shade's colours are spread evenly over `shadeHeight`, from its
/// top to the item's bottom; with no height there is none. Lengths are in pixels.
class RingField : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor topColor MEMBER topColor NOTIFY lookChanged)
    Q_PROPERTY(QColor bottomColor MEMBER bottomColor NOTIFY lookChanged)
    Q_PROPERTY(QColor ringColor MEMBER ringColor NOTIFY lookChanged)
    Q_PROPERTY(QPointF centre MEMBER centre NOTIFY lookChanged)
    Q_PROPERTY(QList<qreal> radii MEMBER radii NOTIFY lookChanged)
    Q_PROPERTY(qreal shadeHeight MEMBER shadeHeight NOTIFY lookChanged)
    Q_PROPERTY(QList<QColor> shade MEMBER shade NOTIFY lookChanged)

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
    qreal shadeHeight = 0;
    QList<QColor> shade;
};

} // namespace lb
