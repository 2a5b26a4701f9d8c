#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "models/media_folder.h"

namespace lb {

/// Knows where the scraped media lie. Until it is initialised, every path is relative to "media".
class FileProvider : public ChangeNotifier, public AppWide<FileProvider> {
    Q_OBJECT

public:
    /// Does nothing once it has succeeded. A failure is logged, and the next call tries again.
    void initialize();

    /// Initialises afresh, after the catalogue or the user-data folder has changed.
    void reload();

    [[nodiscard]] bool isInitialized() const { return folder.isInitialized(); }

    /// Gives the path of any media file. It is a value, so a worker can take a copy along.
    [[nodiscard]] const MediaFolder& media() const { return folder; }

private:
    MediaFolder folder;
};

} // namespace lb
