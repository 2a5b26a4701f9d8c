/*
 * Reads the repository's manifest, works out what a pack lacks in the cache, and downloads it.
 * Applying a pack takes two steps: `buildThemeDownloadPlan` decides whether the cache is outdated
 * and how many pictures to expect, and `downloadThemeAssets` acts on that plan. The cache mirrors
 * the repository's folders, so a picture's address is derived from the path it will be stored
 * under.
 */
#include "online/theme_packs/lux_assets_service.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "models/json.h"
#include "platform/build_settings.h"
#include "platform/http_client.h"

#include <QFileInfo>
#include <QImageReader>

namespace lb::LuxAssetsService {
namespace {

// The text is kept as it came, to be written to the cache unchanged, and the values are for
// reading.
struct Metadata {
    QByteArray text;
    Row values;
};

QUrl addressInPack(const QString& folder, const QString& file) {
    // Encodes the names but keeps "/" as the separator: the folder "Neon Night" gives
    // "/themes/Neon%20Night/theme.json".
    const QByteArray path = QUrl::toPercentEncoding("/themes/" + folder + '/' + file, "/");
    return BuildSettings::address(LuxAssetsTheme::kRepositorySetting, path);
}

QCoro::Task<std::optional<Metadata>> fetchThemeMetadata(QString folder) {
    const QUrl address = addressInPack(folder, "theme.json");
    const HttpResponse response = co_await HttpClient::get(address);
    try {
        // Thrown only to reach the handler below, which a body that cannot be decoded shares.
        if (response.failed())
            throw Error(response.error);
        if (!response.ok())
            LoggerService::w("Failed to fetch theme metadata for \"" + folder +
                             "\": " + QString::number(response.status));
        else if (const QVariant values = decodeJson(response.body); isMap(values))
            co_return Metadata{response.body, values.toMap()};
    } catch (const std::exception& error) {
        LoggerService::w("Error fetching theme metadata for \"" + folder + "\": " + errorText(error));
    }
    co_return std::nullopt;
}

QList<LuxAssetsTheme> parseManifest(const QByteArray& text) {
    const QVariant manifest = decodeJson(text);
    const QVariant entries = manifest.toMap().value("themes");
    // A manifest without "themes" is an empty offer, while a "themes" of another kind, such as a
    // number, is an error.
    if (!isMap(manifest) || !(isList(entries) || isNull(entries)))
        throw Error("The manifest has no list of themes");

    QList<LuxAssetsTheme> themes;
    for (const QVariant& entry : entries.toList()) {
        // An entry of the wrong kind discards the whole manifest, whereas an unusable folder name
        // costs only its own theme.
        if (!isMap(entry))
            throw Error("A theme of the manifest is not an object");
        // The folder is going to be written to and deleted.
        if (const auto theme = LuxAssetsTheme::fromJson(entry.toMap()); isPlainPathComponent(theme.folder))
            themes.append(theme);
        else
            LoggerService::w("Ignoring theme \"" + theme.name + "\": its folder is not a plain name");
    }
    return themes;
}

/// A cached file is never fetched again, so a hotspot's sign-in page must not become one.
bool isPicture(const QString& path) {
    QImageReader reader(path);
    // Without this the reader would go by the file's ending, which says nothing about what the
    // server sent.
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

/// `path` mirrors the repository: it ends in the kind of picture and the file's name.
QCoro::Task<bool> downloadAndCacheAsset(QString folder, QString path, std::stop_token stop) {
    // The path is empty when the cache could not form one from the names. After a stop, this
    // return also lets the caller's loop run out without further requests.
    if (path.isEmpty() || stop.stop_requested())
        co_return false;
    // The last two parts of the path are the same in the repository: "/cache/neon/logos/snes.webp"
    // gives "logos/snes.webp".
    const HttpRequest request{
        .url = addressInPack(folder, path.section('/', -2)), .kind = BodyKind::picture, .stop = stop};
    const DownloadTarget target{.path = path, .accept = isPicture};
    const HttpResponse response = co_await HttpClient::download(request, target);
    if (response.failed() && !stop.stop_requested())
        LoggerService::e("Error caching asset " + request.url.toString() + ": " + response.error);
    co_return response.ok();
}

} // namespace

bool hasRepository() {
    return !BuildSettings::value(LuxAssetsTheme::kRepositorySetting).isEmpty();
}

QCoro::Task<QList<LuxAssetsTheme>> fetchThemes() {
    if (!hasRepository()) {
        LoggerService::i("No theme pack repository is configured, so no theme packs are offered");
        co_return {};
    }
    const QUrl address = BuildSettings::address(LuxAssetsTheme::kRepositorySetting, "/manifest.json");
    const HttpResponse response = co_await HttpClient::get(address);
    QList<LuxAssetsTheme> themes;
    try {
        if (response.failed())
            throw Error(response.error);
        if (response.ok())
            themes = parseManifest(response.body);
        else
            LoggerService::w("Failed to fetch lanternbay-assets manifest: " +
                             QString::number(response.status));
    } catch (const std::exception& error) {
        LoggerService::e("Error fetching themes: " + errorText(error));
    }

    std::vector<QCoro::Task<std::optional<Metadata>>> requests;
    // A `QCoro::Task` starts when it is created, so these requests run side by side. The loop
    // below only collects them, by an index that matches because `themes` keeps its order.
    for (const LuxAssetsTheme& theme : themes)
        requests.push_back(fetchThemeMetadata(theme.folder));
    for (qsizetype index = 0; index < themes.size(); ++index) {
        const std::optional<Metadata> metadata = co_await std::move(requests[index]);
        // The pack's own file has the last word on "ai". If it could not be had, the manifest's
        // value stays.
        if (metadata)
            themes[index].ai = LuxAssetsTheme::parseAi(metadata->values.value("ai"));
    }
    co_return themes;
}

QCoro::Task<ThemeDownloadPlan> buildThemeDownloadPlan(ThemePackCache pack, QStringList systems) {
    const std::optional<Metadata> fetched = co_await fetchThemeMetadata(pack.folder);
    // Everything is captured by value, as the comparison reads the disk on a worker. Without
    // fetched metadata the values are empty, and the plan just counts the gaps.
    auto compare = [pack, systems, remote = fetched.value_or(Metadata())] {
        const QString offered = textOf(remote.values.value("version"));
        const QString cached = pack.readLocalThemeVersion();
        // Both versions must be known. With none cached there is nothing outdated, and with none
        // offered the cached pictures are kept. Any difference in the text counts, so going from
        // "1.1" back to "1.0" is a change too.
        const bool changed = !offered.isEmpty() && !cached.isEmpty() && offered != cached;
        return ThemeDownloadPlan{
            .versionChanged = changed,
            .assetCount =
                changed ? 2 * static_cast<int>(systems.size()) : pack.countMissingThemeAssets(systems),
            .remoteMetadata = remote.text,
        };
    };
    co_return co_await onWorker(compare);
}

QCoro::Task<> downloadThemeAssets(ThemePackCache pack, QStringList systems, ThemeDownloadPlan plan,
                                  Progress progress, std::stop_token stop) {
    // Has to be finished before the loop, whose checks would otherwise find the old pictures and
    // keep them.
    if (plan.versionChanged) {
        auto clear = [pack] { pack.clearThemeCache(); };
        co_await onWorker(clear);
    }

    int done = 0;
    const auto report = [&] {
        // Counts pictures dealt with, including those that failed, so that a missing file does not
        // hold the progress back.
        if (!stop.stop_requested())
            progress(++done, plan.assetCount);
    };
    for (const QString& system : systems) {
        if (!pack.hasBackground(system)) {
            const QString still = pack.backgroundCachePath(system);
            const QString animated = pack.backgroundCachePath(system, "gif");
            // The GIF is requested only if the still picture could not be had. Together they are
            // one step, as the plan counts one background for a system.
            const bool hasStill = co_await downloadAndCacheAsset(pack.folder, still, stop);
            if (!hasStill)
                co_await downloadAndCacheAsset(pack.folder, animated, stop);
            report();
        }
        if (!pack.hasLogo(system)) {
            const QString logo = pack.logoCachePath(system);
            co_await downloadAndCacheAsset(pack.folder, logo, stop);
            report();
        }
    }
}

} // namespace lb::LuxAssetsService
