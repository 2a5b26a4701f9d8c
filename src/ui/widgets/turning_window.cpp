/*
 * Builds a frameless child window that shows a still picture, with its content item free for
 * whatever is to be drawn over that. `show` hands the picture to the `Pixels` item, which keeps it
 * and makes a texture of it when the scene graph next asks for its node. A pacing function shared
 * by the whole program, if set before a window is made, gives that window an object to hold until
 * its end.
 */
#include "ui/widgets/turning_window.h"

#include <QQuickGraphicsConfiguration>
#include <QSGImageNode>

#include <utility>

namespace lb {
namespace {

TurningWindow::Pacing& pacingOfAll() {
    static TurningWindow::Pacing pacing;
    return pacing;
}

} // namespace

/// The pixels of the box, texel for pixel and opaque, so that they are copied unblended.
class TurningWindow::Pixels : public QQuickItem {
public:
    explicit Pixels(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

    void set(QImage image) {
        picture = std::move(image).convertToFormat(QImage::Format_RGB32);
        setSize(picture.size());
        // A new picture may have the size of the last, so the change is noted here; without it the
        // node would keep the old texture.
        changed = true;
        update();
    }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        auto* node = static_cast<QSGImageNode*>(old);
        // An item that returns no node must delete its old one itself.
        if (picture.isNull()) {
            delete node;
            return nullptr;
        }
        if (node == nullptr) {
            node = window()->createImageNode();
            // The node then deletes its texture when another replaces it and when it goes itself.
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Nearest);
            // A node made anew has no texture, even when the picture is the same as before.
            changed = true;
        }
        if (std::exchange(changed, false)) {
            node->setTexture(window()->createTextureFromImage(picture));
            node->setRect(QRectF(QPointF(), picture.size()));
        }
        return node;
    }

private:
    QImage picture;
    bool changed = false;
};

void TurningWindow::paceWith(Pacing pacing) {
    pacingOfAll() = std::move(pacing);
}

TurningWindow::TurningWindow(QQuickWindow& over) : window(new QQuickWindow) {
    window->setParent(&over);
    window->setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    // Drawn as the window under it is, so that the same steps give the same pixels.
    window->setFormat(over.format());
    // Like the format, this must be set before the window is first shown to take effect.
    window->setGraphicsConfiguration(over.graphicsConfiguration());
    window->setColor(over.color());
    pixels = new Pixels(window->contentItem());
    pixels->setParent(window->contentItem());
    // Under its siblings of the default z, 0, so that what is put into `contentItem` is drawn over
    // the picture.
    pixels->setZ(-1);
    if (pacingOfAll())
        pacer = pacingOfAll()(*window);
}

TurningWindow::~TurningWindow() {
    // The pacer was made for this window, so it is let go while the window may still exist. If the
    // parent went first, `window` is null and the deletion does nothing.
    pacer.reset();
    delete window;
}

void TurningWindow::show(QRect box, const QImage& picture) {
    if (!window)
        return;
    shownOver = box;
    // Set before the window is mapped, so that its first frame already has the picture.
    pixels->set(picture);
    window->setGeometry(box);
    window->show();
}

void TurningWindow::hide() {
    if (window)
        window->hide();
    shownOver = {};
}

} // namespace lb
