/*
 * Holds the fixed table of the main screen's tabs and hands it out as a span. Tabs are known by
 * their position in it, so moving an entry changes what a stored index means.
 */
#include "ui/screens/main/app_tabs.h"

#include "ui/screens/achievements/ra_content.h"
#include "ui/screens/cloud/lux_sync_tab.h"
#include "ui/screens/scraper/scraper_content.h"
#include "ui/screens/settings/new_settings_screen.h"
#include "ui/screens/systems/system_content.h"
#include "ui/widgets/screen.h"

#include <array>

namespace lb {
namespace {

// Gives each content type a plain function whose address fits `createContent`. The caller takes
// over the new object.
template <class Content>
Screen* create() {
    return new Content;
}

// The systems entry has to stay first, as `kSystemsTab` is 0.
constexpr std::array kTabs{
    AppTab{
        .name = "systems",
        .icon = "icons/grids.webp",
        .createContent = create<SystemContent>,
    },
    AppTab{
        .name = "cloud",
        .icon = "icons/cloud-add.webp",
        .createContent = create<LuxSyncTab>,
    },
    AppTab{
        .name = "achievements",
        .icon = "icons/enhance-prize.webp",
        .createContent = create<RAContent>,
    },
    AppTab{
        .name = "scraper",
        .icon = "icons/box-search.webp",
        .createContent = create<ScraperContent>,
    },
    AppTab{
        .name = "settings",
        .icon = "icons/setting.webp",
        .createContent = create<NewSettingsScreen>,
    },
};

} // namespace

std::span<const AppTab> appTabs() {
    return kTabs;
}

} // namespace lb
