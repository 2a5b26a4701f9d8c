// The services on the network.

#include "app/application.h"
#include "library/sqlite_config_provider.h"
#include "online/achievements/retro_achievements_provider.h"
#include "online/theme_packs/lux_assets_provider.h"

namespace lb {

void Application::startOnline() {
    startCloud();
    // Not awaited: the first screen waits for neither the keyring nor the network.
    create<RetroAchievementsProvider>().initialize();

    auto& themePacks = create<LuxAssetsProvider>();
    themePacks.init();
    // The setup wizard can switch to another user-data folder.
    connect(&SqliteConfigProvider::instance(), &SqliteConfigProvider::catalogueChanged, &themePacks,
            &LuxAssetsProvider::loadActiveTheme);
}

} // namespace lb
