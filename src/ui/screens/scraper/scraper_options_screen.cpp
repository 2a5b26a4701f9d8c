/*
 * Runs a menu of two levels, the sections and the rows of the chosen one. section and row hold the
 * focus, and the pad's buttons move it through chooseSection(), navigate() and focusRow(). Changes
 * are written through store(), which reports the outcome and then calls load() to read the stored
 * state back. A held region is the exception: its moves live only in settings until dropRegion()
 * saves them.
 */
#include "ui/screens/scraper/scraper_options_screen.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/wrap_index.h"
#include "data/game_lists.h"
#include "data/scraper_rows.h"
#include "i18n/translation.h"
#include "online/scraper/screen_scraper_service.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/confirm_dialog.h"

namespace lb {
namespace {

// Holds while Media is the last section. rowCount() lists its counts in the order of the sections.
constexpr int kSections = ScraperOptionsScreen::Media + 1;
// The value of row while the focus is on the sections; rows count from 0.
constexpr int kMenu = -1;

struct MediaSwitch {
    /// Its name in the stored list of media types; null for the metadata switch.
    const char* type;
    const char* titleKey;
    const char* subtitleKey;
    const char* icon;
};

// showRows() lists the switches in this order, and toggleMedia() takes a row's index as the index
// here.
constexpr MediaSwitch kMediaSwitches[] = {
    {nullptr, "game_info", "scrape_metadata_desc", "description"},
    {"fanart", "scrape_fanart_title", "scrape_fanart_desc", "wallpaper"},
    {"ss", "scrape_screenshot_title", "scrape_screenshot_desc", "screenshot_monitor"},
    {"wheel", "scrape_wheel_title", "scrape_wheel_desc", "title"},
    {"box2D", "scrape_box2d_title", "scrape_box2d_desc", "inventory_2"},
    {"video", "scrape_video_title", "scrape_video_desc", "movie"},
};

QString regionName(const QString& code) {
    static const QHash<QString, QString> kNames{
        {"wor", "World"}, {"us", "USA"},     {"eu", "Europe"}, {"jp", "Japan"}, {"sp", "Spain"},
        {"fr", "France"}, {"de", "Germany"}, {"it", "Italy"},  {"kr", "Korea"}, {"cn", "China"}};
    // A code that is not in the table serves as its own name, so its row still has a title.
    return kNames.value(code, code);
}

} // namespace

void ScraperOptionsScreen::onShow() {
    load();
    connect(&ScreenScraperService::instance(), &ScreenScraperService::changed, this,
            &ScraperOptionsScreen::load);
    takeInput("scraper_options",
              AppNavigation::withTabSwitching({.onSelect = [this] { selectCurrent(); },
                                               .onBack = [this] { backCurrent(); },
                                               .onNavigateUp = [this] { navigate(-1); },
                                               .onNavigateDown = [this] { navigate(1); },
                                               .onNavigateLeft = [this] { chooseSection(section); },
                                               .onNavigateRight = [this] { focusRow(std::max(row, 0)); }}));
}

QString ScraperOptionsScreen::membership() const {
    constexpr const char* kByContribution[] = {"free", "member", "bronze", "silver", "gold"};
    // Values outside 0 to 4 take the nearest name: 7 gives "gold" and -1 gives "free".
    return translate(
        kByContribution[std::clamp<int>(account.contribution, 0, std::size(kByContribution) - 1)]);
}

void ScraperOptionsScreen::chooseSection(int chosen) {
    // Must come before focusRow(), which would otherwise try to move a held region to index -1.
    dropRegion();
    section = chosen;
    focusRow(kMenu);
}

// Sections wrap round at the ends while rows stop there: with 5 rows, a step down from row 4 stays
// at 4.
void ScraperOptionsScreen::navigate(int step) {
    if (row == kMenu)
        chooseSection(wrapIndex(section + step, kSections));
    else
        focusRow(std::clamp(row + step, 0, rowCount() - 1));
}

void ScraperOptionsScreen::focusRow(int index) {
    // A held region travels with the focus: held in row 2, a step up makes this move(2, 1). Both
    // indices must be valid rows. The new order is shown at once but not yet saved.
    if (holdsRegion) {
        settings.regionPriority.move(row, index);
        showRows();
    }
    row = index;
    emit changed();
}

void ScraperOptionsScreen::selectCurrent() {
    if (row == kMenu)
        focusRow(0);
    else
        activateRow(row);
}

// With a region held, the first Back saves it where it is and keeps the focus on its row; the next
// one returns to the sections.
void ScraperOptionsScreen::backCurrent() {
    if (holdsRegion)
        dropRegion();
    else
        focusRow(kMenu);
}

int ScraperOptionsScreen::rowCount() const {
    const int bySection[kSections] = {1, languages.rowCount(), regions.rowCount(), media.rowCount()};
    return bySection[section];
}

void ScraperOptionsScreen::activateRow(int index) {
    // With a region held, this also carries it to the chosen row, where the branch below puts it
    // down.
    focusRow(index);
    if (section == Account) {
        confirmSignOut();
    } else if (section == Language) {
        store([&] { SqliteService::saveScraperPreferredLanguage(kDescriptionLanguages[index].code); },
              "language_updated", "language_error");
    } else if (section == Media) {
        toggleMedia(index);
    } else if (holdsRegion) {
        dropRegion();
    } else {
        holdsRegion = true;
        emit changed();
    }
}

void ScraperOptionsScreen::dropRegion() {
    // The flag is cleared before store() runs, because the load() at its end rereads the settings
    // only when no region is held. With none held, nothing is written.
    if (std::exchange(holdsRegion, false))
        store([this] { SqliteService::saveScraperSettings(settings); }, "region_updated", "region_error");
}

void ScraperOptionsScreen::toggleMedia(int index) {
    // The null type flips the metadata switch. For the others, removeAll() returns how many
    // entries it took out: 0 means that the type was off, so it is added, and otherwise it is now
    // off.
    const char* type = kMediaSwitches[index].type;
    if (!type)
        settings.scrapeMetadata = !settings.scrapeMetadata;
    else if (settings.mediaTypes.removeAll(QString(type)) == 0)
        settings.mediaTypes.append(type);
    // The empty key keeps a successful change silent; a failure still gets its toast.
    store([this] { SqliteService::saveScraperSettings(settings); }, {}, "media_settings_error");
}

QCoro::Task<> ScraperOptionsScreen::confirmSignOut() {
    const Confirmation question{.title = translate("logout_confirm"),
                                .message = translate("logout_confirmation_desc"),
                                .icon = "logout",
                                .confirmLabel = translate("logout"),
                                .destructive = true};
    // The screen may be gone by the time the question is answered, and store() works on its
    // members.
    const Guard shown = guard();
    const bool confirmed = co_await ConfirmDialog::ask(question);
    if (shown && confirmed)
        store([] { ScreenScraperService::instance().signOut(); }, "logout_success", "logout_error");
}

void ScraperOptionsScreen::store(const std::function<void()>& write, const QString& doneKey,
                                 const QString& failedKey) {
    try {
        write();
        if (!doneKey.isEmpty())
            AppNotification::showNotification(translate(doneKey), ToastKind::success);
    } catch (const std::exception& error) {
        LoggerService::e("Error saving the scraper settings: " + errorText(error));
        AppNotification::showNotification(translate(failedKey), ToastKind::error);
    }
    // Runs after a failure too, so that a switch that could not be saved goes back to its stored
    // state.
    load();
}

void ScraperOptionsScreen::load() {
    try {
        account = SqliteService::getScraperAccount().value_or(ScraperAccount());
        // The service's signal can arrive while a region is held, and rereading the settings then
        // would undo its unsaved moves.
        if (!holdsRegion)
            settings = SqliteService::getScraperSettings();
    } catch (const std::exception& error) {
        LoggerService::e("Error reading the scraper settings: " + errorText(error));
    }
    showRows();
    emit changed();
}

void ScraperOptionsScreen::showRows() {
    QList<ScraperOption> rows;
    const QString preferred = SqliteService::getScraperPreferredLanguage();
    for (const DescriptionLanguage& language : kDescriptionLanguages)
        rows.append({.title = language.nativeName, .isOn = preferred == language.code});
    // The exchange hands the rows over and leaves an empty list for the next section.
    languages.setItems(std::exchange(rows, {}));

    for (const QString& code : settings.regionPriority)
        rows.append({.title = regionName(code), .detail = code.toUpper()});
    regions.setItems(std::exchange(rows, {}));

    for (const MediaSwitch& each : kMediaSwitches) {
        rows.append({translate(each.titleKey), translate(each.subtitleKey), each.icon,
                     each.type ? settings.mediaTypes.contains(QString(each.type)) : settings.scrapeMetadata});
    }
    media.setItems(rows);
}

} // namespace lb
