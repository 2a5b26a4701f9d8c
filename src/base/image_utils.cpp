#include "base/image_utils.h"

#include <QStringList>

namespace lb::ImageUtils {

bool isGif(const QString& path) {
    const QStringList segments = QString(path).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return false;
    // A leading dot begins a hidden file's name, not an extension.
    return segments.last().sliced(1).endsWith(".gif", Qt::CaseInsensitive);
}

} // namespace lb::ImageUtils
