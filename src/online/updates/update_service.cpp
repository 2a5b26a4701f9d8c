#include "online/updates/update_service.h"

#include "base/app_info.h"
#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "models/json.h"
#include "models/row.h"
#include "online/updates/code_repository.h"
#include "online/updates/release_signature.h"
#include "online/updates/update_package.h"
#include "online/updates/update_scripts.h"
#include "platform/http_client.h"
#include "platform/processes.h"
#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <variant>

namespace lb {

QString UpdateInfo::fileSizeMB() const {
    return QString::number(static_cast<double>(sizeBytes) / (1024 * 1024), 'f', 2);
}

namespace UpdateService {
namespace {

/// Gives the first script time to start the second.
constexpr Milliseconds kExitDelay = 500ms;

QString versionOfTag(QString tag) {
    if (const qsizetype letter = tag.indexOf('v'); letter >= 0)
        tag.remove(letter, 1);
    return tag.section('+', 0, 0);
}

std::array<qint64, 3> versionNumbers(const QString& version) {
    QList<qint64> numbers;
    for (const QString& part : version.split('.')) {
        bool isNumber = false;
        numbers.append(part.toLongLong(&isNumber));
        if (!isNumber)
            throw Error(version + " has a part that is not a number");
    }
    if (numbers.size() < 3)
        throw Error(version + " has fewer than three parts");
    return {numbers[0], numbers[1], numbers[2]};
}

/// Stricter than the catalogue's comparison, so that a pre-release is never offered.
bool isNewerVersion(const QString& current, const QString& latest) {
    try {
        return versionNumbers(latest) > versionNumbers(current);
    } catch (const Error& error) {
        LoggerService::e("UpdateService: Version comparison failure", errorText(error));
        return false;
    }
}

QList<Row> assetsOf(const QVariant& assets) {
    if (!isList(assets))
        throw Error("The release's assets are not a list");
    QList<Row> rows;
    for (const QVariant& asset : assets.toList()) {
        if (!isMap(asset))
            throw Error("An asset of the release is not an object");
        rows.append(asset.toMap());
    }
    return rows;
}

std::optional<Row> findAsset(const QList<Row>& assets, const std::function<bool(const QString&)>& isWanted) {
    for (const Row& asset : assets)
        if (isWanted(textOf(asset["name"])))
            return asset;
    return std::nullopt;
}

std::optional<UpdateInfo> readOffer(const QVariant& answer, OperatingSystem os) {
    if (!isMap(answer))
        throw Error("The release is not an object");
    const Row release = answer.toMap();
    const QString latest = versionOfTag(textOf(release["tag_name"]));
    if (!isNewerVersion(AppInfo::version(), latest))
        return std::nullopt;

    const QList<Row> assets = assetsOf(release["assets"]);
    const QString platform = '-' + osName(os) + "-x64-";
    const std::optional<Row> asset =
        findAsset(assets, [&](const QString& name) { return name.contains(platform); });
    if (!asset)
        return std::nullopt;
    const QString signatureName = textOf(asset->value("name")) + ReleaseSignature::kSuffix;
    const std::optional<Row> signature =
        findAsset(assets, [&](const QString& name) { return name == signatureName; });
    return UpdateInfo{
        .currentVersion = AppInfo::version(),
        .latestVersion = latest,
        .downloadUrl = textOf(asset->value("browser_download_url")),
        .assetName = textOf(asset->value("name")),
        .sizeBytes = textOf(asset->value("size")).toLongLong(),
        .digest = textOf(asset->value("digest")),
        .signatureUrl = signature ? textOf(signature->value("browser_download_url")) : QString(),
    };
}

/// Holds the package, the unpacked files and the scripts. Windows gives each user a temporary folder;
/// Linux shares one, where another user could swap them between the check and the start.
class WorkFolder {
public:
    explicit WorkFolder(OperatingSystem os) {
        if (os == OperatingSystem::Linux &&
            !own.emplace(QDir::temp().filePath("lanternbay-XXXXXX")).isValid())
            throw Error("Cannot create a temporary folder: " + own->errorString());
    }

    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    /// Unless kept, nothing of the update stays behind.
    ~WorkFolder() {
        if (!kept && !own)
            QDir(staging()).removeRecursively();
    }

    [[nodiscard]] QString path() const { return own ? own->path() : QDir::tempPath(); }
    [[nodiscard]] QString staging() const { return path() + "/lanternbay_update"; }
    /// What the scripts remove once they have copied the update.
    [[nodiscard]] QString scratch() const { return own ? path() : staging(); }

    /// The scripts need it after the application has gone.
    void keep() {
        kept = true;
        if (own)
            own->setAutoRemove(false);
    }

private:
    std::optional<QTemporaryDir> own;
    bool kept = false;
};

/// The package's detached signature, or why there is none to go by, logged.
QCoro::Task<std::variant<QByteArray, InstallOutcome>> downloadSignature(UpdateInfo update, bool hasKeys,
                                                                        std::stop_token stop) {
    if (!hasKeys) {
        LoggerService::w("UpdateService: No release key is set, so no package is installed");
        co_return InstallOutcome::notSigned;
    }
    HttpResponse response;
    if (!update.signatureUrl.isEmpty()) {
        const HttpRequest request{.url = QUrl(update.signatureUrl), .stop = stop};
        response = co_await HttpClient::send(request);
    }
    if (stop.stop_requested())
        co_return InstallOutcome::failed;
    if (response.failed()) {
        LoggerService::e("UpdateService: File download failed", response.error);
        co_return InstallOutcome::failed;
    }
    if (!response.ok()) {
        LoggerService::w("UpdateService: The release has no signature beside its package; nothing installed");
        co_return InstallOutcome::notSigned;
    }
    co_return response.body;
}

/// The path of the package, once it has matched its digest.
QCoro::Task<std::optional<QString>> downloadFile(UpdateInfo update, QString folder, Progress onProgress,
                                                 std::stop_token stop) {
    const QString name = fileNameOf(update.assetName);
    if (!isPlainPathComponent(name) || !UpdatePackage::isDigest(update.digest)) {
        LoggerService::w("UpdateService: The package has no usable name or no SHA-256 digest");
        co_return std::nullopt;
    }

    const HttpRequest request{.url = QUrl(update.downloadUrl), .kind = BodyKind::package, .stop = stop};
    const DownloadTarget target{
        .path = QDir(folder).filePath(name),
        .onProgress =
            [onProgress](qint64 received, qint64 total) {
                if (total > 0)
                    onProgress(static_cast<double>(received) / static_cast<double>(total));
            },
        .accept = [digest =
                       update.digest](const QString& path) { return UpdatePackage::matches(path, digest); },
    };
    const HttpResponse response = co_await HttpClient::download(request, target);
    if (response.failure == HttpFailure::rejected)
        LoggerService::w("UpdateService: The package does not match its published digest");
    else if (response.failure == HttpFailure::cancelled)
        LoggerService::i("UpdateService: Download cancelled");
    else if (response.failed())
        LoggerService::e("UpdateService: File download failed", response.error);
    co_return response.ok() ? std::optional(target.path) : std::nullopt;
}

/// False without a word when the stop comes before the scripts start.
QCoro::Task<bool> startInstallation(QString package, const WorkFolder& folder, OperatingSystem os,
                                    std::stop_token stop) {
    const QString system = os == OperatingSystem::Windows ? "Windows" : "Linux";
    try {
        LoggerService::i("UpdateService: Initiating " + system + " ZIP extraction...");
        const auto prepare = [=, work = folder.path(), staging = folder.staging(), scratch = folder.scratch(),
                              installation = QFileInfo(executablePath()).absolutePath()] {
            // Unpacked, it is of no more use.
            const auto removePackage = qScopeGuard([&] { QFile::remove(package); });
            const QString payload = UpdatePackage::unpack(package, staging, os);
            return UpdateScripts::write(
                {work, payload, installation, QCoreApplication::applicationPid(), scratch}, os);
        };
        const UpdateScripts::Command command = co_await onWorker(prepare);
        if (stop.stop_requested()) {
            LoggerService::i("UpdateService: Installation cancelled");
            co_return false;
        }

        LoggerService::i("UpdateService: Launching update orchestrator. Shutting down...");
        Processes::start(command.program, command.arguments);
        co_return true;
    } catch (const std::exception& error) {
        LoggerService::e("UpdateService: " + system + " installation failure", errorText(error));
        co_return false;
    }
}

} // namespace

QCoro::Task<std::optional<UpdateInfo>> checkForUpdates(OperatingSystem os) {
    const QUrl feed = repositoryAddress("release", "/releases/latest");
    if (feed.isEmpty()) {
        // As shipped, a build names no repository of releases: that is no failure, just nothing to ask.
        LoggerService::i(
            "UpdateService: No release repository is configured, so there are no updates to check");
        co_return std::nullopt;
    }
    try {
        const HttpResponse response = co_await HttpClient::get(feed);
        if (response.failed())
            throw Error(response.error);
        if (response.ok())
            co_return readOffer(decodeJson(response.body), os);
        LoggerService::e(QString("UpdateService: API failure (Status: %1)").arg(response.status));
    } catch (const std::exception& error) {
        LoggerService::e("UpdateService: Unexpected error during update check", errorText(error));
    }
    co_return std::nullopt;
}

QCoro::Task<InstallOutcome> downloadAndInstall(UpdateInfo update, Progress onProgress, std::stop_token stop) {
    try {
        const QList<QByteArray> keys = ReleaseSignature::trustedKeys();
        const auto fetched = co_await downloadSignature(update, !keys.isEmpty(), stop);
        if (const auto* refusal = std::get_if<InstallOutcome>(&fetched))
            co_return *refusal;
        const QByteArray signature = std::get<QByteArray>(fetched);

        WorkFolder folder(hostOs());
        const std::optional<QString> package = co_await downloadFile(update, folder.path(), onProgress, stop);
        if (!package) {
            if (!stop.stop_requested())
                LoggerService::e("UpdateService: Download operation failed");
            co_return InstallOutcome::failed;
        }
        const auto verify = [=, path = *package] {
            return ReleaseSignature::verifiesFile(path, signature, keys);
        };
        const bool isSigned = co_await onWorker(verify);
        if (!isSigned) {
            LoggerService::w(
                "UpdateService: The package is not signed by the release key; nothing installed");
            co_return InstallOutcome::notSigned;
        }
        const bool started = co_await startInstallation(*package, folder, hostOs(), stop);
        if (!started)
            co_return InstallOutcome::failed;

        folder.keep();
        co_await Clock::delay(kExitDelay);
        WindowManager::instance().exitApplication();
        co_return InstallOutcome::started;
    } catch (const std::exception& error) {
        LoggerService::e("UpdateService: Installation sequence failed", errorText(error));
        co_return InstallOutcome::failed;
    }
}

} // namespace UpdateService
} // namespace lb
