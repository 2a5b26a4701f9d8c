/*
 * Checks an address, then hands it to the desktop.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

namespace lb {

bool UrlOpener::open(const QUrl& address) {
    // QUrl keeps schemes in lower case, so these comparisons hold for any letter case.
    const bool isWebPage =
        (address.scheme() == "http" || address.scheme() == "https") && !address.host().isEmpty();
    return isWebPage && launch(address);
}

bool UrlOpener::launch(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

} // namespace lb
