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

/// Checks again and downloads the definitions, which count from the next rebuild of the catalogue.
/// True when at least one has been stored, and with it the new version. A stop, requested on the UI
/// thread, ends it with false before anything is stored.
[[nodiscard]] QCoro::Task<bool> checkAndUpdate(Progress onProgress, std::stop_token stop = {});

} // namespace SystemsUpdateService
} // namespace lb
