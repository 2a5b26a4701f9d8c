#pragma once

#include "base/app_wide.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace lb {

/// The host's bridge to its installed apps. The desktop hosts have none.
/// An operation throws `Error` for a failure that the platform reports.
class AppsChannel : public AppWide<AppsChannel> {
public:
    virtual ~AppsChannel() = default;

    virtual bool launchPackage(const QString& packageName) = 0;
    virtual std::optional<QByteArray> getAppIcon(const QString& packageName) = 0;
};

/// Installed apps, by package name. They are the games of the system "android".
/// A failure that the platform reports is logged. Without an `AppsChannel` both operations throw `Error`.
namespace AndroidService {

/// Whether the app started.
bool launchPackage(const QString& packageName);

/// The icon as an encoded image.
[[nodiscard]] std::optional<QByteArray> getAppIcon(const QString& packageName);

} // namespace AndroidService
} // namespace lb
