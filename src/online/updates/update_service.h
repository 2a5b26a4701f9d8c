#pragma once

#include "platform/operating_system.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>

namespace lb {

/// A release that is newer than the running version, and its package for this system.
struct UpdateInfo {
    QString currentVersion;
    QString latestVersion;
    QString downloadUrl;
    QString assetName;
    qint64 sizeBytes = 0;
    /// As the release publishes it: "sha256:" and hexadecimal digits.
    QString digest;
    /// The asset named after the package with ".sig" appended; empty when the release has none.
    QString signatureUrl;

    /// "12.50"
    [[nodiscard]] QString fileSizeMB() const;
};

/// Replaces the application with its newest release. Failures are logged, never thrown.
namespace UpdateService {

/// Takes the fraction that has been downloaded. May outlive its caller: guard what it uses.
using Progress = std::function<void(double fraction)>;

/// None when there is nothing to offer, for whatever reason.
[[nodiscard]] QCoro::Task<std::optional<UpdateInfo>> checkForUpdates(OperatingSystem os = hostOs());

enum class InstallOutcome {
    /// The scripts are running and the application has been asked to end.
    started,
    /// The package could not be had or used.
    failed,
    /// The package is not signed by the release key, or no key is set: it was not even unpacked.
    notSigned,
};

/// Downloads, verifies and unpacks the package, starts the scripts that install it, and asks the
/// application to end. Unless it has started, the installation is unchanged and the temporary folder
/// holds nothing of the update. A stop, requested on the UI thread before the scripts start, ends it as
/// `failed`.
[[nodiscard]] QCoro::Task<InstallOutcome> downloadAndInstall(UpdateInfo update, Progress onProgress,
                                                             std::stop_token stop = {});

} // namespace UpdateService
} // namespace lb
