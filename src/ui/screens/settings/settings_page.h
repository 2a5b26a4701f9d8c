#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The page beside the settings menu. It takes no input itself: the settings screen passes it on.
class SettingsPage : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// -1 while the menu has the focus.
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY focusChanged)

public:
    using Screen::Screen;

    [[nodiscard]] virtual int itemCount() const = 0;
    /// Carries out an item's action. Does nothing for an index without an item.
    Q_INVOKABLE virtual void selectItem(int index) = 0;
    /// The pointer's way to `selectItem`.
    Q_INVOKABLE virtual void tapItem(int index) { selectItem(index); }

    /// The moves of a list, which stop at its ends. Leaving to the left gives the menu the focus.
    virtual void navigateUp() { focusItem(std::max(focused - 1, 0)); }
    virtual void navigateDown() { focusItem(focused + 1); }
    virtual void navigateLeft() { releaseFocus(); }
    virtual void navigateRight() {}

    [[nodiscard]] int focusedIndex() const { return focused; }
    [[nodiscard]] bool contentFocused() const { return focused >= 0; }
    /// Takes the last item in place of one beyond it, so a page without items never has the focus.
    void focusItem(int index);
    void releaseFocus() { focusItem(-1); }

signals:
    void focusChanged();

private:
    int focused = -1;
};

} // namespace lb
