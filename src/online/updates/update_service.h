#pragma once

#include "platform/operating_system.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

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
/// application to end. Unless it has started, the installation is unchanged.
[[nodiscard]] QCoro::Task<InstallOutcome> downloadAndInstall(UpdateInfo update, Progress onProgress);

} // namespace UpdateService
} // namespace lb
