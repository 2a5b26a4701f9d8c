/*
 * Builds a menu from the current settings and writes what the user picks back to them. Each row
 * carries a value that comes back with the menu's signals: a changed choice goes to applyChoice
 * with its position, and a selected row goes to applySelection. The rows are built once, when the
 * menu opens.
 */
#include "ui/screens/game_views/game_view_mode_menu.h"

#include "audio/sfx_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_views/card_settings.h"
#include "ui/widgets/dropdown_menu.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

struct ViewMode {
    // Serves both as the row's value and as the text stored in gameViewMode, so the two must stay
    // the same.
    const char* value;
    const char* labelKey;
    const char* icon;
};

constexpr ViewMode kViewModes[] = {
    {"list", "list_view", "view_list"},
    {"grid", "grid_view", "grid_view"},
    {"carousel", "carousel_view", "view_carousel"},
};

const QString kSizeRow = QStringLiteral("card_size");
const QString kStyleRow = QStringLiteral("card_style");
// Must keep the order of the translated choices in rowsFor, as a choice is passed around by
// position: 0 is fan art and 1 is box art.
const QStringList kCardStyles{kFanartCards, kBoxCards};

QList<MenuRow> rowsFor(const ConfigModel& config) {
    QList<MenuRow> rows;
    for (const ViewMode& mode : kViewModes)
        rows.append({.value = mode.value,
                     .label = translate(mode.labelKey),
                     .icon = mode.icon,
                     .group = translate("view_mode_group"),
                     .current = config.gameViewMode == mode.value});

    const bool grid = config.gameViewMode == u"grid";
    // A stored size of "L" gives choice 2. An unknown one gives -1, for which the fallback names
    // the same default that columnsForCardSize uses.
    if (grid)
        rows.append({.value = kSizeRow,
                     .icon = "photo_size_select_large",
                     .group = translate("card_size_group"),
                     .choices = kCardSizes,
                     .choice = static_cast<int>(kCardSizes.indexOf(config.gameGridColumns)),
                     .fallbackChoice = kDefaultCardSize});
    if (grid || config.gameViewMode == u"carousel")
        rows.append({.value = kStyleRow,
                     .icon = "style",
                     .group = translate("card_style_group"),
                     .choices = {translate("fanart_card"), translate("box_card")},
                     .choice = static_cast<int>(kCardStyles.indexOf(config.gameCarouselCardStyle))});
    return rows;
}

void applyChoice(const QString& row, int choice) {
    // Just two rows have choices, so whatever is not the size is the style. The position is used
    // as an index without a check and must lie within the list.
    if (row == kSizeRow)
        SqliteConfigProvider::instance().updateGameGridColumns(kCardSizes[choice]);
    else
        SqliteConfigProvider::instance().updateGameCarouselCardStyle(kCardStyles[choice]);
}

void applySelection(const QString& row) {
    SfxService::instance().playNavSound();
    // Any other row's value is written as the view mode, so a new settings row has to be excluded
    // here too. Selecting the size or style row plays the sound and changes nothing.
    if (row != kSizeRow && row != kStyleRow)
        SqliteConfigProvider::instance().updateGameViewMode(row);
}

} // namespace

void showGameViewModeMenu() {
    const QList<MenuRow> rows = rowsFor(SqliteConfigProvider::instance().config());
    // When the stored mode matches no row, the menu starts on the first one.
    const auto current = std::ranges::find_if(rows, &MenuRow::current);
    auto* menu = new DropdownMenu("game_view_mode_overlay", rows,
                                  current == rows.end() ? 0 : static_cast<int>(current - rows.begin()));
    // The menu is also the context of both connections, so they end with it.
    QObject::connect(menu, &DropdownMenu::choiceChanged, menu, applyChoice);
    QObject::connect(menu, &DropdownMenu::selected, menu, applySelection);
    Navigator::instance().push(menu, Navigator::Presentation::Overlay);
}

} // namespace lb
