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

void inform(const QString& message) {
    LoggerService::i("SystemsUpdateService: " + message);
}

void warn(const QString& message) {
    LoggerService::w("SystemsUpdateService: " + message);
}

/// Any number of dotted parts; one that is missing or not a number counts as 0.
bool meetsMinimumVersion(const QString& current, const QString& minimum) {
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

QString readBundledManifestVersion() {
    const QString name = "manifest.json";
    return Assets::exists(name) ? textOf(parseManifest(Assets::read(name))["latest_version"]) : QString();
}

void clearSystemsCache() {
    try {
        QDir cache(ConfigService::getSystemsCacheDir());
        for (const QString& name : cache.entryList(QDir::Files | QDir::Hidden))
            if (name.endsWith(kSuffix) && !cache.remove(name))
                throw Error("Cannot delete " + cache.filePath(name));
        inform("cleared systems cache");
    } catch (const std::exception& error) {
        warn("failed to clear systems cache: " + errorText(error));
    }
}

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

/// Empty when there is none to be had.
QCoro::Task<Row> fetchManifest(std::stop_token stop = {}) {
    const QString path = "/manifest.json?t=" + QString::number(QDateTime::currentMSecsSinceEpoch());
    const HttpRequest request{
        .url = BuildSettings::address(kRepositorySetting, path),
        .headers = {{"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}},
        .totalLimit = kLookUpLimit,
        .stop = stop,
    };
    const HttpResponse response = co_await HttpClient::send(request);
    co_return response.ok() ? parseManifest(response.body) : Row();
}

bool appMeetsManifestMinimum(const Row& manifest) {
    const QString minimum = textOf(manifest["lanternbay_minimum_version"]);
    if (meetsMinimumVersion(AppInfo::version(), minimum))
        return true;
    inform("remote requires app >= " + minimum + ", current " + AppInfo::version() + " — skipping update");
    return false;
}

QCoro::Task<std::optional<SystemsUpdateInfo>> findUpdate(std::stop_token stop = {}) {
    const Row manifest = co_await fetchManifest(stop);
    const QString latest = textOf(manifest["latest_version"]);
    if (!appMeetsManifestMinimum(manifest) || latest.isEmpty())
        co_return std::nullopt;

    const SystemsUpdateInfo update{SqliteService::getSystemsVersion(), latest};
    co_return meetsMinimumVersion(update.currentVersion, latest) ? std::nullopt : std::optional(update);
}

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

void addDefinition(Definitions& definitions, const QString& name, const HttpResponse& response) {
    try {
        if (response.failed())
            throw Error(response.error);
        if (!response.ok()) {
            warn("failed to download " + name + " (" + QString::number(response.status) + ")");
            return;
        }
        const QByteArray text = bodyAsUtf8(response);
        JsonConfigService::requireDefinition(name, text);
        definitions.insert(name, text);
    } catch (const Error& error) {
        warn("error downloading " + name + ": " + errorText(error));
    }
}

/// Those that arrived whole. None after a stall, since waiting that out for every file would take an hour,
/// and none after a stop.
QCoro::Task<Definitions> downloadDefinitions(QStringList names, Progress onProgress, std::stop_token stop) {
    Definitions definitions;
    int done = 0;
    for (const QString& name : std::as_const(names)) {
        const QString path = "/systems/" + QString::fromLatin1(QUrl::toPercentEncoding(name));
        const HttpRequest request{.url = BuildSettings::address(kRepositorySetting, path), .stop = stop};
        const HttpResponse response = co_await HttpClient::send(request);
        if (stop.stop_requested())
            co_return Definitions();
        addDefinition(definitions, name, response);
        if (response.failure == HttpFailure::timedOut)
            co_return Definitions();

        ++done;
        onProgress(done / static_cast<double>(names.size()),
                   QString("Downloading systems (%1/%2)...").arg(done).arg(names.size()));
    }
    co_return definitions;
}

/// Gives the number of files written. Runs on a worker.
int storeDefinitions(const Definitions& definitions, const QString& cache) {
    int stored = 0;
    for (const auto& [name, text] : definitions.asKeyValueRange()) {
        try {
            writeFileAtomically(cache + '/' + name, text);
            ++stored;
        } catch (const Error& error) {
            warn("error downloading " + name + ": " + errorText(error));
        }
    }
    return stored;
}

} // namespace

void initialize() {
    syncBundledVersion();
    recordAppVersion();
}

QCoro::Task<std::optional<SystemsUpdateInfo>> checkForUpdate() {
    try {
        co_return co_await findUpdate();
    } catch (const std::exception& error) {
        warn("checkForUpdate error: " + errorText(error));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> checkAndUpdate(Progress onProgress, std::stop_token stop) {
    try {
        const std::optional<SystemsUpdateInfo> update = co_await findUpdate(stop);
        if (!update || stop.stop_requested())
            co_return false;
        inform("new version " + update->latestVersion + " (local: " + update->currentVersion + ")");

        const QStringList names = co_await fetchSystemListFromApi(stop);
        const Definitions definitions = co_await downloadDefinitions(names, onProgress, stop);
        if (stop.stop_requested()) {
            inform("download cancelled");
            co_return false;
        }
        const auto store = [definitions, cache = ConfigService::getSystemsCacheDir()] {
            return storeDefinitions(definitions, cache);
        };
        const int stored = co_await onWorker(store);
        if (stored == 0)
            co_return false;

        SqliteService::updateSystemsVersion(update->latestVersion);
        inform("updated " + QString::number(stored) + " files to v" + update->latestVersion);
        co_return true;
    } catch (const std::exception& error) {
        LoggerService::e("SystemsUpdateService: unexpected error", errorText(error));
        co_return false;
    }
}

} // namespace lb::SystemsUpdateService
