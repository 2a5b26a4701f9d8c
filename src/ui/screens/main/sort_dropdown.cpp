/*
 * Builds the sort and view menu from a constant table and stores what is chosen in the
 * configuration. Each option refers to a setting, which names both the field that tells the
 * current row and the function that stores a new value, so one table serves display and storage.
 * The card size is a row with choices of its own and is stored through a separate signal.
 */
#include "ui/screens/main/sort_dropdown.h"

#include "audio/sfx_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/widgets/dropdown_menu.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

using Config = SqliteConfigProvider;

/// A group of the menu: the setting that its rows choose a value for.
struct Setting {
    const char* headingKey;
    // Pointers to members, so that the same loops can read and store any of the settings.
    QString ConfigModel::*field;
    bool (Config::*update)(const QString&);
};

constexpr Setting kViewMode{"view_mode_group", &ConfigModel::systemViewMode, &Config::updateSystemViewMode};
constexpr Setting kSortBy{"sort_by_group", &ConfigModel::systemSortBy, &Config::updateSystemSortBy};
constexpr Setting kOrder{"order_group", &ConfigModel::systemSortOrder, &Config::updateSystemSortOrder};

// One row of the menu. `id` is what the menu hands back, `value` what the configuration stores.
// Ids must differ, as `applyOption` stores each match.
struct Option {
    const char* id;
    const Setting& setting;
    const char* value;
    const char* labelKey;
    const char* icon;
};

// The two view modes have to come first, because `kCardSizeRow` counts on them.
constexpr Option kOptions[] = {
    {"view_grid", kViewMode, "grid", "grid_view", "grid_view"},
    {"view_carousel", kViewMode, "carousel", "carousel_view", "view_carousel"},
    {"sort_alpha", kSortBy, "alphabetical", "alphabetical", "sort_by_alpha"},
    {"sort_year", kSortBy, "year", "release_year", "calendar_today"},
    {"sort_manufacturer", kSortBy, "manufacturer", "manufacturer", "business"},
    {"sort_manufacturer_type", kSortBy, "manufacturer_type", "manufacturer_type", "category"},
    {"order_asc", kOrder, "asc", "ascending", "arrow_upward"},
    {"order_desc", kOrder, "desc", "descending", "arrow_downward"},
};

// The menu speaks of a size by its position here, while the configuration stores the text.
const QStringList kCardSizes{"S", "M", "L", "XL"};
/// Right after the view modes.
constexpr int kCardSizeRow = 2;

QList<MenuRow> rowsFor(const ConfigModel& config) {
    QList<MenuRow> rows;
    for (const Option& option : kOptions)
        rows << MenuRow{.value = option.id,
                        .label = translate(option.labelKey),
                        .icon = option.icon,
                        .group = translate(option.setting.headingKey),
                        .current = config.*option.setting.field == option.value};
    // A stored "L" gives choice 2. A stored text that is not in the list gives -1, and the
    // fallback choice is 1, for "M".
    if (config.systemViewMode == "grid")
        rows.insert(kCardSizeRow,
                    MenuRow{.value = "card_size",
                            .icon = "crop_free",
                            .group = translate("card_size_group"),
                            .choices = kCardSizes,
                            .choice = static_cast<int>(kCardSizes.indexOf(config.systemGridColumns)),
                            .fallbackChoice = static_cast<int>(kCardSizes.indexOf("M"))});
    return rows;
}

// The id is ignored, since the card size is the one row with choices. `index` must lie within
// `kCardSizes`.
void applyCardSize(const QString&, int index) {
    Config::instance().updateSystemGridColumns(kCardSizes.at(index));
}

// The id "order_desc" leads to `kOrder` and stores "desc" through `updateSystemSortOrder`. An
// unknown id stores nothing.
void applyOption(const QString& id) {
    SfxService::instance().playNavSound();
    for (const Option& option : kOptions)
        if (id == option.id)
            (Config::instance().*option.setting.update)(option.value);
}

} // namespace

void openSortDropdown() {
    // The rows are built from the configuration as it is at this moment.
    auto* menu = new DropdownMenu("sort_dropdown_overlay", rowsFor(Config::instance().config()), 0);
    // Connected before the menu is shown. Both receivers are free functions, so the connections
    // last as long as the menu.
    QObject::connect(menu, &DropdownMenu::choiceChanged, applyCardSize);
    QObject::connect(menu, &DropdownMenu::selected, applyOption);
    Navigator::instance().push(menu, Navigator::Presentation::Overlay);
}

} // namespace lb
