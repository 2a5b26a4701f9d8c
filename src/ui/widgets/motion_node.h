#pragma once

#include <QMatrix4x4>
#include <QSGNode>

#include <chrono>

class QQuickWindow;

namespace lb {

/// The paint node of an item that moves on the thread that draws. It draws nothing. Before each frame it
/// sets the item's own transform node, the nearest one above it, and while the item still moves, asks for
/// the next frame from that thread: the threaded render loop takes that as a repaint that needs nothing of
/// the UI thread. An animation of Qt's own, even one that runs on the thread that draws, keeps a stand-in
/// ticking on the UI thread, which then takes part in every frame and waits for it. Nothing asks for a
/// frame while the item or one above it is hidden, since Qt then skips this node.
class MotionNode : public QSGNode {
public:
    explicit MotionNode(QQuickWindow* window) : window(window) { setFlag(UsePreprocess); }

    struct Place {
        /// Of the item's node: its place in its parent, as Qt sets it, and the motion.
        QMatrix4x4 matrix;
        bool moving = false;
    };

    void preprocess() final;

protected:
    /// Real time on purpose: a motion is about the display, which no test clock drives.
    [[nodiscard]] virtual Place placeAt(std::chrono::steady_clock::time_point now) const = 0;

private:
    QQuickWindow* const window;
};

} // namespace lb
