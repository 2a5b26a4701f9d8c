#pragma once

#include "models/system_model.h"

namespace lb {

/// Puts systems in display order: "all", "music" and "android" first, then the rest by the settings
/// `ConfigModel::systemSortBy` and `ConfigModel::systemSortOrder`.
void sortSystems(QList<SystemModel>& systems, const QString& sortBy, const QString& sortOrder);

} // namespace lb
