#include "app/exposure_repaint.h"

#include <QEvent>
#include <QQuickWindow>

namespace lb {

ExposureRepaint::ExposureRepaint(QQuickWindow& window) : window(window) {
    window.installEventFilter(this);
}

bool ExposureRepaint::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window)
        return false;
    if (event->type() == QEvent::Expose) {
        exposedAt = window.isExposed() ? window.size() : QSize();
        return false;
    }
    // Qt sends a paint event only to a window that it had already exposed.
    if (event->type() != QEvent::Paint || !window.isExposed() || window.size() != exposedAt)
        return false;
    window.update();
    return true;
}

} // namespace lb
