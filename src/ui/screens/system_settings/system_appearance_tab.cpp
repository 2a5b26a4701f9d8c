/*
 * Shows a system's background and logo as two rows and lets the user replace or reset each. A
 * picked file is copied into the media folder on a worker, its cached picture is dropped, the path
 * is stored and the other screens are told, in that order. `refresh` rebuilds the rows from the
 * tab's own copy of the system, so that copy has to be updated as well as the database. The copy
 * may outlast the tab, so the code after each wait checks what still exists before using it.
 */
#include "ui/screens/system_settings/system_appearance_tab.h"

#include "base/error.h"
#include "base/files.h"
#include "base/image_utils.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/config_service.h"
#include "data/system_settings.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "platform/assets.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/file_picker.h"
#include "ui/widgets/image_cache.h"

#include <QDir>

namespace lb {
namespace {

struct CustomImage {
    /// In the copy's file name, and in the log.
    const char* name;
    const char* key;
    const char* pickerTitle;
    // Points to the field of `SystemModel` that holds the path, so the same code reads and writes
    // either picture.
    QString SystemModel::*path;
    bool isBackground;
};

// The order is the order of the rows: 0 is the background and 1 the logo. `refresh` fills the
// model from this array, and `pickAndSave` and `reset` look the row up in it.
constexpr std::array kImages{
    CustomImage{"background", "background_image", "Select Background Image",
                &SystemModel::customBackgroundPath, true},
    CustomImage{"logo", "logo_image", "Select Logo Image", &SystemModel::customLogoPath, false},
};

/// Empty when the system comes without one.
QString shippedBackground(const SystemModel& system) {
    // Drops the first part of the stored path, so "assets/images/a.png" is looked up as
    // "images/a.png".
    const QString path = Assets::path(system.backgroundImage.section('/', 1));
    return QFileInfo(path).isFile() ? path : QString();
}

// The name depends on the system, the picture and the extension, not on the picked file's own
// name: for the folder "snes", the logo "My.Logo.png" becomes "snes_logo.png". A second PNG
// therefore replaces the first, while a JPG gets a file beside it.
QString copyPath(const SystemModel& system, const CustomImage& image, const QString& picked) {
    const QString name = system.folderName + '_' + image.name + '.' + QFileInfo(picked).suffix();
    return QDir(ConfigService::getMediaPath()).filePath("systems/" + name);
}

/// Stores the path and has every screen show the change.
void store(const SystemModel& system, const CustomImage& image, const QString& path) {
    // The picture that is not being changed is passed as `nullopt`, which is distinct from the
    // empty string that `reset` passes to clear one.
    if (image.isBackground)
        SqliteService::setSystemCustomImages(system.id, path, std::nullopt);
    else
        SqliteService::setSystemCustomImages(system.id, std::nullopt, path);
    SqliteConfigProvider::instance().refreshSystem(system);
}

void logFailure(const QString& action, const CustomImage& image, const std::exception& error) {
    LoggerService::e("Error " + action + " system " + image.name + " image: " + errorText(error));
}

} // namespace

void SystemAppearanceTab::refresh() {
    QList<SystemImageRow> shown;
    for (const CustomImage& image : kImages) {
        const QString& custom = system.*image.path;
        // Only the background falls back to a shipped picture. A logo that is not custom has an
        // empty path here.
        const QString path = custom.isEmpty() && image.isBackground ? shippedBackground(system) : custom;
        // Stopped during a copy, so that a new file under the same name is read afresh.
        const bool plays = ImageUtils::isGif(path) && !copying;
        shown.append({image.key, path, plays, !custom.isEmpty()});
    }
    model.setItems(shown);
}

// The rows carry the effect of the flag, so they are rebuilt with each change.
void SystemAppearanceTab::setCopying(bool on) {
    copying = on;
    refresh();
}

QCoro::Task<> SystemAppearanceTab::pickAndSave(int row) {
    const CustomImage& image = kImages.at(row);
    const Guard shown = guard();
    PickRequest request{.kind = PickKind::image, .title = image.pickerTitle};
    // Only the background may be animated.
    if (!image.isBackground)
        request.extensions.removeAll("gif");
    const std::optional<QString> picked = co_await FilePicker::pick(request);
    // Nothing has been changed yet, so a cancelled pick leaves the picture as it was.
    if (!shown || !picked || !QFileInfo::exists(*picked))
        co_return;

    // Closing the dialog during the copy does not take the choice back.
    const QPointer application = &SqliteConfigProvider::instance();
    // The tab, and its `system` with it, may be gone once the copy is done, so the rest works on a
    // copy of its own.
    const SystemModel owner = system;
    setCopying(true);
    try {
        const QString target = copyPath(owner, image, *picked);
        const auto copy = [source = *picked, target] {
            // The user may pick the very file that an earlier choice was copied to. Then there is
            // nothing to copy, but the path is still stored.
            if (QFileInfo(source) != QFileInfo(target))
                copyFileAtomically(source, target);
        };
        co_await onWorker(copy);
        // The provider may have been destroyed during the copy, when the program closes, and
        // `store` needs it.
        if (!application)
            co_return;
        // The new file often has the old one's path, under which the cache would still hold the
        // old picture. This comes before `store`, which makes the screens show it again.
        ImageCache::instance().evict(target);
        store(owner, image, target);
        if (shown) {
            system.*image.path = target;
            AppNotification::showNotification(translate("image_updated_success"), ToastKind::success);
        }
    } catch (const std::exception& error) {
        logFailure("updating", image, error);
        if (shown)
            AppNotification::showNotification(
                translate("error_updating_image", {{"error", errorText(error)}}), ToastKind::error);
    }
    // Reached after success and failure alike. It lets a GIF play again and, after success, puts
    // the new path into the row.
    if (shown)
        setCopying(false);
}

void SystemAppearanceTab::reset(int row) {
    const CustomImage& image = kImages.at(row);
    try {
        // Stored first: if this throws, the tab's own path and the row stay as they were.
        store(system, image, "");
        (system.*image.path).clear();
        refresh();
        AppNotification::showNotification(translate("image_reset_default"));
    } catch (const std::exception& error) {
        logFailure("resetting", image, error);
        AppNotification::showNotification(translate("error_resetting_image", {{"error", errorText(error)}}),
                                          ToastKind::error);
    }
}

} // namespace lb
