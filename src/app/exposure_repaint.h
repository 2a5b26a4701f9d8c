#pragma once

#include <QObject>
#include <QSize>

class QQuickWindow;

namespace lb {

/// Repaints a window that is exposed again while it is shown, such as by the display's own exposure that
/// follows its mapping, with an ordinary frame.
/// Qt turns such an exposure into a paint event and, when nobody takes it, into an exposure of the window,
/// for which it holds the UI thread until the frame that shows it is swapped: at a start that was most of
/// an interval more, just after the first frame. Once a window has been shown at its size, nothing is
/// gained by waiting for its next frame. An exposure at another size still goes through as before, so that
/// a window that is resized never shows a frame of its old size.
class ExposureRepaint : public QObject {
    Q_OBJECT

public:
    explicit ExposureRepaint(QQuickWindow& window);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QQuickWindow& window;
    /// The window's size when it was last exposed; empty while it is not.
    QSize exposedAt;
};

} // namespace lb
