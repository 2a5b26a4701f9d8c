/*
 * Turns a screen into a live QML view, created once this item is complete and has a screen, and
 * replaced when another screen is set.
 */
#pragma once

#include "ui/widgets/screen.h"

#include <QPointer>
#include <QQuickItem>

namespace lb {

/// Shows the view of a `Screen`, filling this item.
class ScreenView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lb::Screen* screen READ screen WRITE setScreen NOTIFY screenChanged)

public:
    explicit ScreenView(QQuickItem* parent = nullptr);
    ~ScreenView() override;

    [[nodiscard]] Screen* screen() const { return current; }
    void setScreen(Screen* screen);

signals:
    void screenChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    class Instance;

    void createView();

    QPointer<Screen> current;
    // Null while there is no view; clears itself when the screen's deletion takes the view with
    // it.
    QPointer<Instance> view;
};

} // namespace lb
