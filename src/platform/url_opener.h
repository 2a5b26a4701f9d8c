#pragma once

#include "base/app_wide.h"

#include <QUrl>

namespace lb {

/// Shows web pages in the user's browser.
class UrlOpener : public AppWide<UrlOpener> {
public:
    virtual ~UrlOpener() = default;

    /// False when it could not be opened. Anything but http and https is refused, since the desktop
    /// would hand it to whatever program claims the scheme.
    [[nodiscard]] bool open(const QUrl& address);

private:
    virtual bool launch(const QUrl& address);
};

} // namespace lb
