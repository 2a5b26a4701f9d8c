#pragma once

#include <QQuickItem>

#include <optional>

namespace lb {

/// What a control needs to know of the window around it.
class Scene : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// False while the window is minimised, when whatever moves for ever should rest.
    Q_PROPERTY(bool windowShown READ isWindowShown NOTIFY windowShownChanged)

public:
    Scene();

    [[nodiscard]] bool isWindowShown() const;

    /// The nearest page under the dialog or menu that holds `item`, or null.
    Q_INVOKABLE QQuickItem* pageBelow(QQuickItem* item) const;

    /// Whether the pointer is somewhere else than at the last call. A list that scrolls or a menu that opens
    /// under a resting pointer gets hover events too, and those must not take the selection from the pad.
    Q_INVOKABLE bool pointerMoved(QPointF windowPosition);

signals:
    void windowShownChanged();

private:
    std::optional<QPointF> pointer;
};

} // namespace lb
