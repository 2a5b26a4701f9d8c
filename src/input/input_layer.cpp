/*
 * Ties a screen's input to its place on the stack: the constructor connects the listeners and
 * pushes a layer whose actions switch the navigation on and off, and the destructor pops it.
 */
#include "input/input_layer.h"

#include "input/keyboard.h"

namespace lb {

InputLayer::InputLayer(QString name, int depth, NavigationCallbacks callbacks,
                       std::function<void()> onActivated) {
    // Listeners hear a key in the order they connected, and the screen's own keys come first.
    if (callbacks.onKey && Keyboard::exists())
        offerKeys(callbacks.onKey);
    // Must exist before the push, which may activate the layer before it returns.
    navigation.emplace(std::move(callbacks));

    const auto activate = [this, onActivated = std::move(onActivated)] {
        navigation->activate();
        if (onActivated)
            onActivated();
    };
    // The actions hold `this`, so the object has to stay where it was built.
    id = GamepadNavigationManager::pushLayer(
        {.name = std::move(name), .depth = depth, .onActivate = activate, .onDeactivate = [this] {
             navigation->deactivate();
         }});
}

InputLayer::~InputLayer() {
    // Runs `onDeactivate` while the members still exist.
    GamepadNavigationManager::popLayer(id);
}

void InputLayer::offerKeys(std::function<bool(int)> onKey) {
    QObject::connect(&Keyboard::instance(), &Keyboard::keyStroke, &keyListener,
                     [this, onKey](KeyStroke* stroke) {
                         if (stroke->isDown && !stroke->isHandled && !stroke->isForTextField &&
                             GamepadNavigationManager::isOnTop(id))
                             stroke->isHandled = onKey(stroke->key);
                     });
}

} // namespace lb
