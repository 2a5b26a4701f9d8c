/*
 * Shows the theme packs as cards and applies one after the user confirms it. State comes from
 * `LuxAssetsProvider`: each change there rebuilds the cards and emits `changed`, which also
 * refreshes the loading and download properties. Selecting starts a coroutine that asks in a
 * dialog and then either clears the theme or starts a download.
 */
#include "ui/screens/settings/themes_settings_content.h"

#include "audio/sfx_service.h"
#include "base/logger_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "online/theme_packs/lux_assets_service.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

/// The whole catalogue, so that a system added later has its pictures too.
QStringList systemFolderNames() {
    QStringList names;
    for (const SystemModel& system : SqliteConfigProvider::instance().availableSystems())
        if (system.folderName != "all-background")
            names.append(system.folderName);
    return names;
}

Confirmation questionAbout(const SettingsCard& card) {
    const QString name = '"' + card.label + '"';
    // The card for no theme has no id. Its question is the name alone, without the text about
    // applying a pack.
    return {
        .title = translate("lux_themes_apply_title"),
        .message = card.id.isEmpty() ? name : name + "\n\n" + translate("lux_themes_apply_body"),
        .icon = "image",
        .confirmLabel = translate("apply"),
        .layerName = "theme_confirm_dialog",
    };
}

} // namespace

bool ThemesSettingsContent::isLoading() const {
    return LuxAssetsProvider::instance().isLoading();
}

bool ThemesSettingsContent::hasRepository() {
    return LuxAssetsService::hasRepository();
}

bool ThemesSettingsContent::isDownloading() const {
    return LuxAssetsProvider::instance().isDownloading();
}

double ThemesSettingsContent::downloadProgress() const {
    return LuxAssetsProvider::instance().downloadProgress();
}

void ThemesSettingsContent::tapItem(int index) {
    SfxService::instance().playNavSound();
    selectItem(index);
}

void ThemesSettingsContent::logFailedPreview(int index) const {
    // `value` gives an empty card for an index without one, so this can be called after the list
    // has shrunk.
    const SettingsCard card = cards.items().value(index);
    LoggerService::w("Theme preview failed for \"" + card.id + "\" (label=\"" + card.label + "\") url=\"" +
                     card.preview + "\" error=\"No picture could be loaded\"");
}

void ThemesSettingsContent::onShow() {
    connect(&LuxAssetsProvider::instance(), &ChangeNotifier::changed, this, &ThemesSettingsContent::rebuild);
    rebuild();
}

void ThemesSettingsContent::rebuild() {
    auto& packs = LuxAssetsProvider::instance();
    // The first card has neither id nor preview, and is selected when no pack is active.
    QList<SettingsCard> items{{.label = translate("lux_themes_none"), .isSelected = !packs.hasActiveTheme()}};
    for (const LuxAssetsTheme& theme : packs.themes())
        items << SettingsCard{
            .id = theme.folder,
            .label = theme.name,
            .preview = packs.previewOf(theme),
            .isSelected = theme.folder == packs.activeThemeFolder(),
            .ai = theme.ai,
        };
    cards.setItems(items);
    // Needed even when the cards are the same, since the progress and the loading state are
    // announced by this signal.
    emit changed();
}

QCoro::Task<> ThemesSettingsContent::confirmAndApply(int index) {
    auto& packs = LuxAssetsProvider::instance();
    // Nothing is asked while a pack is being applied, for an index without a card, or for the card
    // already in force.
    if (packs.isApplying() || index < 0 || index >= itemCount() || cards.items()[index].isSelected)
        co_return;
    // A copy, because the cards may be rebuilt while the dialog is open.
    const SettingsCard card = cards.items()[index];

    // Taken before the wait and tested after it, before the page is touched again.
    const Guard shown = guard();
    auto* dialog = new ConfirmDialog(questionAbout(card));
    const bool accepted = co_await Navigator::instance().ask(dialog, Navigator::Presentation::Modal);
    if (!shown || !accepted)
        co_return;

    followChoice(index);
    // Only a real pack needs the list of systems, for which its pictures are fetched.
    if (card.id.isEmpty())
        packs.clearTheme();
    else
        packs.downloadAndApplyTheme(card.id, systemFolderNames());
}

} // namespace lb
