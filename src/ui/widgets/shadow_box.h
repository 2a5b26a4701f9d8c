#pragma once

#include <QColor>
#include <QQuickItem>

#include <optional>

namespace lb {

/// The soft shadow of a rounded box, drawn round the box but not under it, where it would leave nothing:
/// in software every pixel of a shape costs, whether or not it changes. Lengths are in pixels; the item
/// covers the box with its blur and spread on every side.
class ShadowBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal blur MEMBER blur NOTIFY lookChanged)
    Q_PROPERTY(QSizeF boxSize MEMBER boxSize NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER color NOTIFY lookChanged)
    /// Of the box from the shadow's middle, in the other direction.
    Q_PROPERTY(QPointF offset MEMBER offset NOTIFY lookChanged)
    Q_PROPERTY(qreal radius MEMBER radius NOTIFY lookChanged)
    Q_PROPERTY(qreal spread MEMBER spread NOTIFY lookChanged)
    /// While it is neither scaled nor turned, its straight sides are drawn as rows and columns of the
    /// window's pixels, each of one colour, which a software renderer fills on its quick path; it then looks
    /// at its place at every frame.
    Q_PROPERTY(bool pixelSides MEMBER pixelSides NOTIFY lookChanged)

public:
    explicit ShadowBox(QQuickItem* parent = nullptr);

    struct Look {
        QSizeF size;
        QSizeF boxSize;
        QPointF offset;
        QColor color;
        float radius = 0;
        float blur = 0;
        float spread = 0;
    };

signals:
    void lookChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void watch(QQuickWindow* window);
    void settle();

    qreal blur = 0;
    QSizeF boxSize;
    QColor color;
    QPointF offset;
    qreal radius = 0;
    qreal spread = 0;
    bool pixelSides = false;
    /// Where it lay within a pixel when its sides were last laid out that way.
    std::optional<QPointF> placeShown;
    QMetaObject::Connection afterAnimating;
};

} // namespace lb
