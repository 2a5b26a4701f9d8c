#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace lb {

struct SystemsUpdateInfo {
    /// May be empty.
    QString currentVersion;
    QString latestVersion;
};

/// What a download of the catalogue came to.
struct SystemsUpdateResult {
    enum class Outcome {
        /// Every definition is in place and the new version is stored.
        updated,
        /// Some definitions are in place and `failed` names the others, which keep their earlier copy. The
        /// version stays, so that the next check offers the catalogue again and fetches only those.
        partial,
        /// Nothing is in place, and nothing changed.
        failed,
        /// The manifest is not signed by the release key, or no key is set: nothing was fetched.
        notSigned,
    };

    Outcome outcome = Outcome::failed;
    /// The definition files that did not arrive, or did not match the signed manifest.
    QStringList failed;
};

/// Keeps the downloaded system definitions, which take the place of the shipped ones, up to date.
/// Failures are logged, never thrown.
namespace SystemsUpdateService {

/// May outlive its caller: guard what it uses.
using Progress = std::function<void(double fraction, const QString& status)>;

/// Discards downloads that the shipped catalogue has overtaken, and records the application's version.
/// To be called after the database has been opened and before the catalogue is rebuilt.
void initialize();

/// None unless there is a newer catalogue that this version of the application may take.
[[nodiscard]] QCoro::Task<std::optional<SystemsUpdateInfo>> checkForUpdate();

/// Checks again and downloads the definitions that the signed manifest lists and the cache does not
/// already hold. They count from the next rebuild of the catalogue. A stop, requested on the UI thread,
/// ends it before anything is stored.
[[nodiscard]] QCoro::Task<SystemsUpdateResult> checkAndUpdate(Progress onProgress, std::stop_token stop = {});

} // namespace SystemsUpdateService
} // namespace lb
