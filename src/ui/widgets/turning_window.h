#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>

namespace lb {

/// A small window inside another, over a box of it at whole pixels: frameless, taking neither focus nor
/// input. It shows the pixels that the other window shows in that box, read back from it, and over them
/// whatever is put into its `contentItem`, drawn by a renderer of its own at the display's rate. So what
/// turns there is drawn on its box alone, while the window under it draws no frames.
///
/// It is mapped before its first frame is drawn; the display then keeps what was on the screen there until
/// that frame comes, so nothing blank shows.
class TurningWindow {
public:
    /// What keeps a window to the display's rate, as the program's own windows are kept.
    using Pacing = std::function<std::shared_ptr<void>(QQuickWindow&)>;
    static void paceWith(Pacing pacing);

    explicit TurningWindow(QQuickWindow& over);
    ~TurningWindow();
    TurningWindow(const TurningWindow&) = delete;
    TurningWindow& operator=(const TurningWindow&) = delete;

    /// Shown over `box` of the window under it, with `pixels` of that box under what it holds.
    void show(QRect box, const QImage& pixels);
    void hide();
    [[nodiscard]] bool isShown() const { return window && window->isVisible(); }
    /// The box of the window under it that it lies over.
    [[nodiscard]] QRect box() const { return shownOver; }
    [[nodiscard]] QQuickItem* contentItem() const { return window ? window->contentItem() : nullptr; }
    [[nodiscard]] QQuickWindow* quickWindow() const { return window; }

private:
    class Pixels;

    /// A child of the window under it, which deletes it if it goes first.
    QPointer<QQuickWindow> window;
    Pixels* pixels = nullptr;
    std::shared_ptr<void> pacer;
    QRect shownOver;
};

} // namespace lb
