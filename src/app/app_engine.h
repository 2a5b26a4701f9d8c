#pragma once

#include "app/exposure_repaint.h"
#include "app/frame_pacer.h"
#include "base/worker.h"

#include <QImage>
#include <QQuickWindow>

#include <memory>
#include <vector>

namespace lb {

struct Plugin;

/// One run of the application in one window: the platform services, then an entry point.
class AppEngine {
public:
    /// Throws `Error` when the assets are missing or there is no such entry point.
    AppEngine(QSize windowSize, const QString& assetsFolder, const QString& entryPoint);
    ~AppEngine();

    [[nodiscard]] QQuickWindow& window() { return mainWindow; }

    void registerPlugin(const Plugin& plugin);

    /// Runs the entry point and shows the window, the first time it is called.
    void start();

private:
    using EntryPoint = std::shared_ptr<void> (*)(QQuickWindow&);

    EntryPoint entry;
    /// What workers read for the entry point while the window is made.
    std::vector<std::shared_ptr<void>> readingsAhead;
    /// The window's icon, decoded while the window is made: a picture of 512 x 512 pixels, which the UI
    /// thread would otherwise decode just before showing the window.
    BegunOnWorker<QImage> iconPicture;
    QQuickWindow mainWindow;
    FramePacer pacer{mainWindow};
    /// Made after the pacer, so that its filter comes first: an exposure that it repaints never reaches the
    /// pacer as one.
    ExposureRepaint exposures{mainWindow};
    /// The services and what the entry point made, in the order they were made.
    std::vector<std::shared_ptr<void>> parts;
};

} // namespace lb
