#pragma once

#include "ui/themes/theme.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/image_cache.h"
#include "ui/widgets/navigator.h"

#include <memory>

class QQuickWindow;

namespace lb {

/// Fills a window with the application's views, and owns what they all share.
class AppRoot : public QObject {
public:
    /// Throws `Error` when the views cannot be loaded.
    explicit AppRoot(QQuickWindow& window);
    ~AppRoot() override;

private:
    Theme theme;
    ImageCache images;
    AppNotification toast;
    Navigator navigator;
    QQmlEngine engine;
    std::unique_ptr<QObject> view;
    std::unique_ptr<QObject> frameHold;
};

} // namespace lb
