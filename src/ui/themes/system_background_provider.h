#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"

namespace lb {

/// Records the background of the system or game that is selected.
class SystemBackgroundProvider : public ChangeNotifier, public AppWide<SystemBackgroundProvider> {
public:
    /// The picture's path, which is also its identity; empty when none is held.
    [[nodiscard]] const QString& image() const { return path; }

    void updateImage(const QString& imagePath) {
        if (std::exchange(path, imagePath) != imagePath)
            notifyListeners();
    }
    void clear() { updateImage({}); }

private:
    QString path;
};

} // namespace lb
