/*
 * Keeps a fixed table of pages and shows one of them at a time beside the menu, making a page when
 * its row is chosen and dropping the one before it. Moves and selection arrive here and go to the
 * page while it has a focused item, otherwise to the menu. Page changes pass through `showPageAt`,
 * which keeps the index and the page in step. The handlers use the page without a null check, so
 * `onShow` makes the first page before it takes input.
 */
#include "ui/screens/settings/new_settings_screen.h"

#include "base/wrap_index.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/screens/settings/about_settings_content.h"
#include "ui/screens/settings/directories_settings_content.h"
#include "ui/screens/settings/exit_settings_content.h"
#include "ui/screens/settings/general_settings_content.h"
#include "ui/screens/settings/palette_settings_content.h"
#include "ui/screens/settings/secondary_settings_content.h"
#include "ui/screens/settings/systems_settings_content.h"
#include "ui/screens/settings/themes_settings_content.h"

#include <array>
#include <span>

namespace lb {
namespace {

// Has no rows, so it can never take the focus from the menu.
class LauncherSettingsContent : public SettingsListPage {
    [[nodiscard]] QString title() const override { return "Launcher"; }
    [[nodiscard]] QString subtitle() const override { return "Configure launcher settings (Android only)"; }
    [[nodiscard]] QList<SettingsEntry> buildItems() override { return {}; }
};

struct SettingsMenuItem {
    /// Also the translation key of its label.
    const char* id;
    /// Null for a page that the menu does not list. Those come last.
    const char* icon;
    // A function, not a page, so the table can be a constant and nothing is built until it is
    // shown.
    SettingsPage* (*createPage)();
};

template <class Page>
SettingsPage* create() {
    return new Page;
}

// A row's position is its page index, and the order here is the order of the menu. A new menu page
// must go before the rows with a null icon.
constexpr std::array kPages{
    SettingsMenuItem{"general", "settings", create<GeneralSettingsContent>},
    SettingsMenuItem{"directories", "folder", create<DirectoriesSettingsContent>},
    SettingsMenuItem{"systems_settings", "sports_esports", create<SystemsSettingsContent>},
    SettingsMenuItem{"palettes", "palette", create<PaletteSettingsContent>},
    SettingsMenuItem{"lux_themes", "image", create<ThemesSettingsContent>},
    SettingsMenuItem{"about", "info", create<AboutSettingsContent>},
    SettingsMenuItem{"exit", "exit_to_app", create<ExitSettingsContent>},
    SettingsMenuItem{"secondary_display", nullptr, create<SecondarySettingsContent>},
    SettingsMenuItem{"launcher", nullptr, create<LauncherSettingsContent>},
};

// 7 with the rows above. It limits both the listed entries and the range in which up and down
// wrap.
constexpr int kMenuLength =
    std::ranges::count_if(kPages, [](const SettingsMenuItem& item) { return item.icon != nullptr; });

} // namespace

QVariantList NewSettingsScreen::menuItems() const {
    QVariantList items;
    for (const SettingsMenuItem& item : std::span(kPages).first(kMenuLength))
        items.append(QVariantMap{{"key", item.id}, {"icon", item.icon}});
    return items;
}

void NewSettingsScreen::onShow() {
    showPageAt(0);
    const NavigationCallbacks callbacks{
        .onSelect = [this] { selectCurrent(); },
        .onNavigateUp = [this] { navigateVertically(-1); },
        .onNavigateDown = [this] { navigateVertically(1); },
        .onNavigateLeft = [this] { navigateLeft(); },
        .onNavigateRight = [this] { navigateRight(); },
    };
    takeInput("settings_screen", AppNavigation::withTabSwitching(callbacks));
}

void NewSettingsScreen::selectMenuItem(int index) {
    // This does nothing when the entry is already shown, but the focus is still set below.
    showPageAt(index);
    if (qobject_cast<ExitSettingsContent*>(page))
        page->focusItem(0);
    else
        page->releaseFocus();
}

void NewSettingsScreen::showPage(const QString& id) {
    if (const auto found = std::ranges::find(kPages, id, &SettingsMenuItem::id); found != kPages.end())
        showPageAt(static_cast<int>(found - kPages.begin()));
}

void NewSettingsScreen::showPageAt(int index) {
    // The same index keeps the page and its focus. The index starts at -1, so the first call
    // builds a page.
    if (std::exchange(pageIndex, index) == index)
        return;
    SettingsPage* previous = std::exchange(page, adoptChild(kPages.at(index).createPage()));
    emit contentChanged();
    // The old page goes last, when listeners to `contentChanged` have had the chance to turn to
    // the new one.
    dropChild(previous);
}

void NewSettingsScreen::navigateVertically(int step) {
    // Up from row 0 goes to row 6. The pages without an entry cannot be reached this way.
    if (!page->contentFocused())
        showPageAt(wrapIndex(pageIndex + step, kMenuLength));
    else if (step < 0)
        page->navigateUp();
    else
        page->navigateDown();
}

void NewSettingsScreen::navigateLeft() {
    if (page->contentFocused())
        page->navigateLeft();
}

void NewSettingsScreen::navigateRight() {
    if (page->contentFocused())
        page->navigateRight();
    else
        page->focusItem(0);
}

void NewSettingsScreen::selectCurrent() {
    if (page->contentFocused())
        page->selectItem(page->focusedIndex());
    else
        selectMenuItem(pageIndex);
}

} // namespace lb
