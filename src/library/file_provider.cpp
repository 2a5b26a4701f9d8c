/*
 * Gathers the media root and the extensions of each system into one value and tells listeners when
 * it is replaced.
 */
#include "library/file_provider.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/system_catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace lb {

void FileProvider::initialize() {
    if (!isInitialized())
        reload();
}

void FileProvider::reload() {
    try {
        // The media folder itself is left to whoever first writes to it.
        if (const QString userData = ConfigService::getUserDataPath(); !QDir().mkpath(userData))
            throw Error("Cannot create " + userData);
        // Assigned as a whole, so a throw from either call leaves no half-filled folder.
        folder = {.root = ConfigService::getMediaPath(),
                  .extensions = SqliteService::getSystemExtensionsMap()};
    } catch (const std::exception& error) {
        LoggerService::e("FileProvider: Error initializing: " + errorText(error));
        folder = {};
    }
    // Also after a failure, since the old paths are gone then too.
    notifyListeners();
}

} // namespace lb
