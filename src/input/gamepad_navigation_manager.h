#pragma once

#include <QStringList>

#include <functional>

namespace lb {

struct NavLayer {
    QString name;
    /// Layers are ordered by depth, then by the order they were pushed in.
    int depth = 0;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
};

/// The stack that decides which screen holds the input: the top one. Screens join it through an `InputLayer`.
/// An exception in a layer's action is logged and the operation goes on.
namespace GamepadNavigationManager {

enum class LayerId : int {};

/// A layer that lands on top takes the input. One that lands below changes nothing.
LayerId pushLayer(NavLayer layer);

/// When the layer was on top, the one below gets the input.
void popLayer(LayerId id);

/// Takes the input from the top layer, until `reactivate` or until another layer comes to the top.
void deactivateAll();
void reactivate();

[[nodiscard]] bool isOnTop(LayerId id);

/// Bottom first.
[[nodiscard]] QStringList layerNames();

/// Empty when no layer holds the input.
[[nodiscard]] QString activeLayerName();

} // namespace GamepadNavigationManager
} // namespace lb
