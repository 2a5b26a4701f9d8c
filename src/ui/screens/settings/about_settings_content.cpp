/*
 * Fills the about page with two version strings and a list of links. The links come from a fixed
 * table whose rows name a build setting; `buildItems` looks up each setting, skips the empty ones
 * and turns the others into entries that open their address.
 */
#include "ui/screens/settings/about_settings_content.h"

#include "base/app_info.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/user_config.h"
#include "i18n/translation.h"
#include "platform/build_settings.h"
#include "platform/url_opener.h"

namespace lb {
namespace {

struct Link {
    const char* setting;
    const char* icon;
    const char* titleKey;
    /// Null to show the address itself.
    const char* subtitleKey = nullptr;
};

constexpr Link kLinks[] = {
    {"source_code_link", "code", "open_source_license", "open_source_license_desc"},
    {"donation_link", "coffee", "support_on_kofi"},
    {"membership_link", "volunteer_activism", "support_on_patreon"},
    {"community_link", "forum", "join_community"},
    {"website_link", "language", "visit_website"},
};

// A path of just "/" is left out, so a site's front page shows as its host alone, while a deeper
// page keeps its path.
QString shortAddress(const QUrl& address) {
    return address.host() + (address.path() == "/" ? QString() : address.path());
}

} // namespace

QString AboutSettingsContent::title() const {
    return translate("thank_you");
}

QString AboutSettingsContent::appVersion() const {
    return "Beta v" + AppInfo::version();
}

// An empty stored version reads "Systems vbundled". If reading throws, the error is logged and the
// line stays at "Systems v".
QString AboutSettingsContent::systemsVersion() const {
    QString line = "Systems v";
    try {
        const QString stored = SqliteService::getSystemsVersion();
        line += stored.isEmpty() ? "bundled" : stored;
    } catch (const std::exception& error) {
        LoggerService::w("Could not read the systems version: " + errorText(error));
    }
    return line;
}

QList<SettingsEntry> AboutSettingsContent::buildItems() {
    QList<SettingsEntry> items;
    for (const Link& link : kLinks) {
        // A build without that page has nothing to offer there.
        const QUrl address(BuildSettings::value(link.setting));
        if (address.isEmpty())
            continue;
        // The action holds its own copy of the address, because it runs after this loop's local is
        // gone.
        items << SettingsEntry{
            .icon = link.icon,
            .title = translate(link.titleKey),
            .subtitle = link.subtitleKey ? translate(link.subtitleKey) : shortAddress(address),
            .badge = "open_in_new",
            .action = [address] { std::ignore = UrlOpener::instance().open(address); },
        };
    }
    return items;
}

} // namespace lb
