#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace lb {

/// The spinner's arc: three quarters of a ring, clockwise from the right, with round ends, `thickness`
/// pixels wide and a pixel inside the item's edge. It is painted once into a texture by the raster
/// engine, whose antialiasing takes each edge pixel's exact coverage. A multisampled layer gave much the
/// same edges, but on a software renderer its target and resolve cost a window's first frame about
/// 60 ms of programs and buffers of their own.
class SpinnerArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color MEMBER color NOTIFY colorChanged)
    Q_PROPERTY(qreal thickness MEMBER thickness NOTIFY thicknessChanged)

public:
    explicit SpinnerArc(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void colorChanged();
    void thicknessChanged();

private:
    QColor color;
    qreal thickness = 1;
};

} // namespace lb
