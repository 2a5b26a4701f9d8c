#include "ui/themes/system_art.h"

#include "base/files.h"
#include "models/system_info.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "platform/assets.h"

namespace lb {
namespace {

QString pictureName(const SystemInfo& system) {
    if (!system.primaryFolderName.isEmpty())
        return system.primaryFolderName;
    return system.folderName.isEmpty() ? "all" : system.folderName;
}

} // namespace

SystemArt systemArt(const SystemInfo& system) {
    const QString name = pictureName(system);
    const QString shippedLogo = "images/systems/logos/" + name + ".webp";
    QString logo = system.customLogoPath;
    QString background = system.customBackgroundPath;
    // The paths of a game and of a theme pack are set whether or not those pictures have been fetched.
    if (system.isRecentGame) {
        logo = pathIfFile(system.gameLogoPath);
        background = pathIfFile(background);
    } else if (LuxAssetsProvider::exists()) {
        const auto& pack = LuxAssetsProvider::instance();
        if (logo.isEmpty())
            logo = pathIfFile(pack.getLogoForSystemSync(name));
        if (background.isEmpty())
            background = pathIfFile(pack.getBackgroundForSystemSync(name));
    }
    return {
        .logo = logo,
        // Asked of the disk at once, so that a card without one shows its name in its first frame, not a
        // frame after a worker has found nothing.
        .shippedLogo = Assets::exists(shippedLogo) ? Assets::path(shippedLogo) : QString(),
        .background = background,
        .screenBackground = background.isEmpty()
                                ? Assets::path("images/systems/grid/" + name + "-background.webp")
                                : background,
        .version = system.imageVersion,
    };
}

SystemArt systemArt(const SystemModel& system) {
    return systemArt(SystemInfo::fromSystemMetadata(system));
}

} // namespace lb
