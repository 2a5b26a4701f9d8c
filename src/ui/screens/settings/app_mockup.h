#pragma once

#include <QQuickPaintedItem>

namespace lb {

/// A miniature of the main screen in one palette's colours.
class AppMockup : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString paletteName MEMBER paletteName NOTIFY lookChanged)
    /// In pixels.
    Q_PROPERTY(qreal radius MEMBER radius NOTIFY lookChanged)

public:
    explicit AppMockup(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    QString paletteName;
    qreal radius = 0;
};

} // namespace lb
