/*
 * Replaces cached system definitions with those of a newer published catalogue, and drops them
 * when the shipped catalogue is the newer one. An update runs in one chain: manifest, version
 * check, signature, list of names, digests of the cached copies, downloads, storing. Only the
 * manifest is signed; the definitions are tied to it by the digests it lists, so these count only
 * once `refusalOf` has passed. Downloads stay in memory until the last is through, so a stop or a
 * time-out leaves the cache untouched. Hashing and storing run on a worker, while `trustedKeys`
 * needs the UI thread.
 */
#include "online/updates/systems_update_service.h"

#include "base/app_info.h"
#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/config_service.h"
#include "data/json_config_service.h"
#include "data/user_config.h"
#include "models/json.h"
#include "online/updates/code_repository.h"
#include "online/updates/release_signature.h"
#include "online/updates/update_package.h"
#include "platform/assets.h"
#include "platform/http_client.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

namespace lb::SystemsUpdateService {
namespace {

constexpr Milliseconds kLookUpLimit = 10s;
const QString kRepositorySetting = "systems_repository_url";
const QString kSuffix = ".json";

/// The contents of definition files, by file name.
using Definitions = QMap<QString, QByteArray>;
/// Published digests of definition files, by file name.
using Digests = QMap<QString, QString>;

/// As served: the signature covers these exact bytes.
struct Manifest {
    QByteArray text;
    Row fields;
};

/// What the downloads brought, before anything is stored.
struct Downloads {
    // Holds only files that were fetched and passed `definitionIn`; a file whose cached copy is
    // already current is neither here nor in `failed`.
    Definitions definitions;
    QStringList failed;
    /// Waiting out a stall for every file would take an hour, so nothing is kept then, nor after a stop.
    bool stalled = false;
};

void inform(const QString& message) {
    LoggerService::i("SystemsUpdateService: " + message);
}

void warn(const QString& message) {
    LoggerService::w("SystemsUpdateService: " + message);
}

/// Any number of dotted parts; one that is missing or not a number counts as 0.
bool meetsMinimumVersion(const QString& current, const QString& minimum) {
    // Parts compare as numbers from the left, and the first difference decides: "1.10" meets "1.9"
    // since 10 > 9, and "1.2" meets "1.2.0". An empty version counts as 0, so an empty current
    // version falls short of "1.0".
    const QStringList have = current.split('.');
    const QStringList need = minimum.split('.');
    for (qsizetype i = 0; i < std::max(have.size(), need.size()); ++i)
        if (const auto order = have.value(i).toLongLong() <=> need.value(i).toLongLong(); order != 0)
            return order > 0;
    return true;
}

/// Empty when the text is no JSON object.
Row parseManifest(const QByteArray& text) {
    try {
        return decodeJson(text).toMap();
    } catch (const Error&) {
        return {};
    }
}

// Without a shipped manifest this is empty, and `syncBundledVersion` then leaves both the cache
// and the stored version alone.
QString readBundledManifestVersion() {
    const QString name = "manifest.json";
    return Assets::exists(name) ? textOf(parseManifest(Assets::read(name))["latest_version"]) : QString();
}

void clearSystemsCache() {
    // The start read the files while its window was made; its catalogue must not come from those removed.
    JsonConfigService::forgetReadingAhead();
    try {
        // Only names with the definitions' suffix go, hidden ones included; other files in the
        // folder stay.
        QDir cache(ConfigService::getSystemsCacheDir());
        for (const QString& name : cache.entryList(QDir::Files | QDir::Hidden))
            if (name.endsWith(kSuffix) && !cache.remove(name))
                throw Error("Cannot delete " + cache.filePath(name));
        inform("cleared systems cache");
    } catch (const std::exception& error) {
        warn("failed to clear systems cache: " + errorText(error));
    }
}

// With no version stored, the shipped one is recorded and the cache left alone. With an older one
// stored, such as 1.4 against a shipped 1.5, the downloads are dropped and 1.5 is recorded. With
// 1.5 or 1.6 stored nothing changes, so a newer download goes on taking the shipped one's place.
void syncBundledVersion() {
    try {
        const QString bundled = readBundledManifestVersion();
        const QString stored = SqliteService::getSystemsVersion();
        inform("bundled=" + bundled + " cached=" + stored);
        if (bundled.isEmpty())
            return;

        if (stored.isEmpty()) {
            SqliteService::updateSystemsVersion(bundled);
            inform("initialized systems_version=" + bundled);
        } else if (!meetsMinimumVersion(stored, bundled)) {
            inform("bundled v" + bundled + " > cached \"" + stored + "\", clearing cache");
            clearSystemsCache();
            SqliteService::updateSystemsVersion(bundled);
        }
    } catch (const std::exception& error) {
        warn("_syncBundledVersion error: " + errorText(error));
    }
}

void recordAppVersion() {
    try {
        const QString stored = SqliteService::getLanternbayAppVersion();
        if (stored == AppInfo::version())
            return;
        inform("app updated " + stored + " → " + AppInfo::version());
        SqliteService::updateLanternbayAppVersion(AppInfo::version());
    } catch (const std::exception& error) {
        warn("failed to track app version: " + errorText(error));
    }
}

/// A file beside the manifest, past any cache on the way: the two must be of one publication.
QCoro::Task<HttpResponse> fetchFresh(QString name, std::stop_token stop) {
    // The time in milliseconds makes the address differ from earlier requests, so a cache that
    // ignores the two headers below finds no stored answer either.
    const QString path = '/' + name + "?t=" + QString::number(QDateTime::currentMSecsSinceEpoch());
    const HttpRequest request{
        .url = BuildSettings::address(kRepositorySetting, path),
        .headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}},
        .totalLimit = kLookUpLimit,
        .stop = stop,
    };
    co_return co_await HttpClient::send(request);
}

/// Empty when there is none to be had.
QCoro::Task<Manifest> fetchManifest(std::stop_token stop = {}) {
    const HttpResponse response = co_await fetchFresh("manifest.json", stop);
    if (!response.ok())
        co_return Manifest();
    co_return Manifest{response.body, parseManifest(response.body)};
}

/// None when the manifest is signed by the release key; otherwise why not, with the one line that says so.
QCoro::Task<std::optional<SystemsUpdateResult::Outcome>> refusalOf(QByteArray manifest,
                                                                   std::stop_token stop) {
    using Outcome = SystemsUpdateResult::Outcome;
    const QList<QByteArray> keys = ReleaseSignature::trustedKeys();
    if (keys.isEmpty()) {
        warn("no release key is set, so no catalogue is installed");
        co_return Outcome::notSigned;
    }
    const HttpResponse signature = co_await fetchFresh("manifest.json" + ReleaseSignature::kSuffix, stop);
    if (signature.ok() && ReleaseSignature::verifies(manifest, signature.body, keys))
        co_return std::nullopt;
    // A stopped request also brings no signature, and must not be reported as a fault of the
    // manifest.
    if (stop.stop_requested())
        co_return Outcome::failed;
    // A signature that did not arrive says nothing of the catalogue: the server failed, not the publisher.
    if (signature.failed()) {
        warn("could not download the manifest's signature: " + signature.error + "; nothing installed");
        co_return Outcome::failed;
    }
    // Left here are a signature that does not fit and an answer that came but was not ok, such as
    // a 404. Neither is a broken connection, hence `notSigned`.
    warn("the manifest is not signed by the release key; nothing installed");
    co_return Outcome::notSigned;
}

/// Names that are not plain file names, and digests that are not digests, are left out.
Digests digestsIn(const Row& manifest) {
    Digests digests;
    const Row listed = manifest["definitions"].toMap();
    // Digests are kept in lower case, because `digestOf` writes lower-case digits and they are
    // later compared as plain text, while `isDigest` accepts both cases.
    for (const auto& [name, digest] : listed.asKeyValueRange())
        if (name.endsWith(kSuffix) && isPlainPathComponent(name) && UpdatePackage::isDigest(textOf(digest)))
            digests.insert(name, textOf(digest).toLower());
    return digests;
}

/// The digests of the cached copies that there are. Runs on a worker.
Digests cachedDigests(const QStringList& names, const QString& cache) {
    Digests digests;
    for (const QString& name : names) {
        // A copy that is missing or cannot be opened gets no entry. `downloadDefinitions` then
        // compares the listed digest with an empty text, finds them different and fetches the
        // file.
        QFile file(cache + '/' + name);
        if (file.open(QIODevice::ReadOnly))
            digests.insert(name, ReleaseSignature::digestOf(file.readAll()));
    }
    return digests;
}

bool appMeetsManifestMinimum(const Row& manifest) {
    const QString minimum = textOf(manifest["lanternbay_minimum_version"]);
    if (meetsMinimumVersion(AppInfo::version(), minimum))
        return true;
    inform("remote requires app >= " + minimum + ", current " + AppInfo::version() + " — skipping update");
    return false;
}

std::optional<SystemsUpdateInfo> offerIn(const Row& manifest) {
    const QString latest = textOf(manifest["latest_version"]);
    if (!appMeetsManifestMinimum(manifest) || latest.isEmpty())
        return std::nullopt;

    // An empty stored version counts as 0 and so is behind a latest version such as "1.0". An
    // equal or newer stored version gives no offer, so an older manifest does not take the
    // catalogue back.
    const SystemsUpdateInfo update{SqliteService::getSystemsVersion(), latest};
    return meetsMinimumVersion(update.currentVersion, latest) ? std::nullopt : std::optional(update);
}

// Entries without the suffix are passed over silently. Those that are not plain file names are
// logged and left out, since the name becomes part of a path in the cache.
QStringList definitionNames(const QVariant& listing) {
    if (!isList(listing))
        throw Error("The listing is not an array");
    QStringList names;
    for (const QVariant& entry : listing.toList()) {
        const QString name = textOf(entry.toMap()["name"]);
        if (!name.endsWith(kSuffix))
            continue;
        if (const QString id = QString(name).remove(kSuffix); isPlainPathComponent(id))
            names.append(id + kSuffix);
        else
            warn("ignoring " + name + ": not a plain file name");
    }
    return names;
}

// An error, or an answer that is not ok, gives an empty list. `checkAndUpdate` ends on that,
// before anything is downloaded.
QCoro::Task<QStringList> fetchSystemListFromApi(std::stop_token stop) {
    try {
        const HttpRequest request{.url = repositoryAddress("systems", "/contents/systems"),
                                  .totalLimit = kLookUpLimit,
                                  .stop = stop};
        const HttpResponse response = co_await HttpClient::send(request);
        if (response.failed())
            throw Error(response.error);
        if (response.ok())
            co_return definitionNames(decodeJson(response.body));
    } catch (const std::exception& error) {
        warn("GitHub API error: " + errorText(error));
    }
    co_return QStringList();
}

// A header such as "text/plain; charset=ISO-8859-1" names the set. Without one, or with a name
// that Qt does not know, the text is taken as UTF-8. Bytes that do not fit throw, so no
// replacement characters are stored.
QByteArray bodyAsUtf8(const HttpResponse& response) {
    const QRegularExpression parameter(R"(charset\s*=\s*"?([\w-]+))",
                                       QRegularExpression::CaseInsensitiveOption);
    const QString charset =
        parameter.match(QString::fromLatin1(response.headers["content-type"])).captured(1);
    QStringDecoder decoder(
        QStringConverter::encodingForName(qPrintable(charset)).value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(response.body);
    if (decoder.hasError())
        throw Error("The text is not in its character set");
    return text.toUtf8();
}

/// The definition as it is to be stored; none, logged, unless it is the one that the manifest signs.
std::optional<QByteArray> definitionIn(const QString& name, const HttpResponse& response,
                                       const QString& digest) {
    try {
        if (response.failed())
            throw Error(response.error);
        if (!response.ok()) {
            warn("failed to download " + name + " (" + QString::number(response.status) + ")");
            return std::nullopt;
        }
        // The digest is taken of the text after conversion to UTF-8, which is also what gets
        // stored. So the next `cachedDigests` gives the same digest for the file, and it is not
        // fetched again.
        const QByteArray text = bodyAsUtf8(response);
        if (ReleaseSignature::digestOf(text) != digest)
            throw Error("it does not match the signed manifest; the earlier copy stays");
        JsonConfigService::requireDefinition(name, text);
        return text;
    } catch (const Error& error) {
        warn("error downloading " + name + ": " + errorText(error));
        return std::nullopt;
    }
}

/// Fetches those whose cached copy is not the one that the manifest lists.
QCoro::Task<Downloads> downloadDefinitions(QStringList names, Digests digests, Digests cached,
                                           Progress onProgress, std::stop_token stop) {
    // Files are fetched one after another. When a single file fails, it is noted in `failed` and
    // the rest go on; a stop or a time-out drops all that was fetched by returning a new
    // `Downloads`.
    Downloads downloads;
    int done = 0;
    for (const QString& name : std::as_const(names)) {
        if (!digests.contains(name)) {
            warn("error downloading " + name + ": it is not in the signed manifest; the earlier copy stays");
            downloads.failed.append(name);
        } else if (cached.value(name) != digests[name]) {
            const QString path = "/systems/" + QString::fromLatin1(QUrl::toPercentEncoding(name));
            const HttpRequest request{.url = BuildSettings::address(kRepositorySetting, path), .stop = stop};
            const HttpResponse response = co_await HttpClient::send(request);
            // Checked right after the wait, before the response is judged, so that a stop is not
            // logged as a failed file.
            if (stop.stop_requested())
                co_return Downloads{.stalled = true};
            if (response.failure == HttpFailure::timedOut) {
                // The dialog can say only that the update failed; this is where to learn which file held it.
                warn("error downloading " + name + ": " + response.error + "; nothing is stored");
                co_return Downloads{.stalled = true};
            }
            if (const std::optional<QByteArray> text = definitionIn(name, response, digests[name]))
                downloads.definitions.insert(name, *text);
            else
                downloads.failed.append(name);
        }

        // Files that failed or were already current count too, so the fraction reaches 1: the
        // third of four names gives 0.75 and "(3/4)".
        ++done;
        onProgress(done / static_cast<double>(names.size()),
                   QString("Downloading systems (%1/%2)...").arg(done).arg(names.size()));
    }
    co_return downloads;
}

/// Gives the names of the files that could not be written. Runs on a worker.
QStringList storeDefinitions(const Definitions& definitions, const QString& cache) {
    QStringList unwritten;
    for (const auto& [name, text] : definitions.asKeyValueRange()) {
        // One file that cannot be written does not keep the others from being stored; its name
        // goes back to `checkAndUpdate`, which then does not record the new version.
        try {
            writeFileAtomically(cache + '/' + name, text);
        } catch (const Error& error) {
            warn("error downloading " + name + ": " + errorText(error));
            unwritten.append(name);
        }
    }
    return unwritten;
}

} // namespace

void initialize() {
    syncBundledVersion();
    recordAppVersion();
}

QCoro::Task<std::optional<SystemsUpdateInfo>> checkForUpdate() {
    try {
        // The signature is not looked at here, as an offer installs nothing; `checkAndUpdate`
        // checks it before it fetches a definition.
        co_return offerIn((co_await fetchManifest()).fields);
    } catch (const std::exception& error) {
        warn("checkForUpdate error: " + errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<SystemsUpdateResult> checkAndUpdate(Progress onProgress, std::stop_token stop) {
    using Outcome = SystemsUpdateResult::Outcome;
    try {
        // Fetched again rather than taken from `checkForUpdate`, so that the offer, the signature
        // check and the digests below all rest on the same bytes.
        const Manifest manifest = co_await fetchManifest(stop);
        const std::optional<SystemsUpdateInfo> update = offerIn(manifest.fields);
        // No newer catalogue and a stop both end with the default result: `failed`, with no file
        // names.
        if (!update || stop.stop_requested())
            co_return SystemsUpdateResult();
        inform("new version " + update->latestVersion + " (local: " + update->currentVersion + ")");
        if (const std::optional<Outcome> refusal = co_await refusalOf(manifest.text, stop))
            co_return SystemsUpdateResult{.outcome = *refusal};

        const Digests digests = digestsIn(manifest.fields);
        QStringList names = co_await fetchSystemListFromApi(stop);
        if (names.isEmpty() || stop.stop_requested())
            co_return SystemsUpdateResult();
        // The work covers both lists. With a.json and b.json from the API and b.json and c.json in
        // the manifest, `names` holds all three: a.json has no digest and is reported as failed,
        // the others are fetched if their cached copies differ.
        for (const QString& name : digests.keys())
            if (!names.contains(name))
                names.append(name);

        const QString cache = ConfigService::getSystemsCacheDir();
        // Named, not a temporary in the awaited expression, whose captures GCC 12 destroys twice.
        const auto readCache = [names, cache] { return cachedDigests(names, cache); };
        const Digests cached = co_await onWorker(readCache);
        const Downloads downloads = co_await downloadDefinitions(names, digests, cached, onProgress, stop);
        if (stop.stop_requested())
            inform("download cancelled");
        // The last look at the stop. Once `store` has begun it runs to its end, so a late stop
        // does not leave only part of the files replaced.
        if (downloads.stalled || stop.stop_requested())
            co_return SystemsUpdateResult();
        const auto store = [definitions = downloads.definitions, cache] {
            return storeDefinitions(definitions, cache);
        };
        const QStringList unwritten = co_await onWorker(store);
        const QStringList missing = downloads.failed + unwritten;
        // With ten names, six current in the cache, three downloaded and one failed, and one of
        // the three not written, `stored` is 2 and `missing` holds 2 names.
        const qsizetype stored = downloads.definitions.size() - unwritten.size();

        if (missing.isEmpty()) {
            SqliteService::updateSystemsVersion(update->latestVersion);
            inform("updated " + QString::number(stored) + " files to v" + update->latestVersion);
            co_return SystemsUpdateResult{.outcome = Outcome::updated};
        }
        // The version stays, so the next check offers this catalogue again and fetches what is missing.
        warn("updated " + QString::number(stored) + " files; " + missing.join(", ") + " failed, so v" +
             update->latestVersion + " is not recorded");
        // Files that were already current count as in place, as they are in `names` but not in
        // `missing`. In the case above, 2 < 10 gives `partial`; `failed` needs each name to be
        // missing.
        const bool anyInPlace = missing.size() < names.size();
        co_return SystemsUpdateResult{.outcome = anyInPlace ? Outcome::partial : Outcome::failed,
                                      .failed = missing};
    } catch (const std::exception& error) {
        LoggerService::e("SystemsUpdateService: unexpected error", errorText(error));
        co_return SystemsUpdateResult();
    }
}

} // namespace lb::SystemsUpdateService
