#pragma once

#include "models/row.h"

/// Each system's display and scan switches and its custom images.
namespace lb::SqliteService {

/// The system's row of `user_system_settings`; empty when it has none.
[[nodiscard]] Row getSystemSettings(const QString& systemId);

void setSystemRecursiveScan(const QString& systemId, bool on);
void setSystemHideExtension(const QString& systemId, bool on);
void setSystemHideParentheses(const QString& systemId, bool on);
void setSystemHideBrackets(const QString& systemId, bool on);
void setSystemHideLogo(const QString& systemId, bool on);
void setSystemPreferFileName(const QString& systemId, bool on);

/// A path that is not given stays as it is; the empty text returns to the default image.
void setSystemCustomImages(const QString& systemId, const std::optional<QString>& backgroundPath,
                           const std::optional<QString>& logoPath);

} // namespace lb::SqliteService
