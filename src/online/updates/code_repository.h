#pragma once

#include "platform/build_settings.h"

namespace lb {

/// A resource of a repository on GitHub's REST API. The settings "<topic>_api_url",
/// "<topic>_repository_owner" and "<topic>_repository_name" say which; empty unless all three are set.
[[nodiscard]] inline QUrl repositoryAddress(const QString& topic, const QString& resource) {
    const QString owner = BuildSettings::value(topic + "_repository_owner");
    const QString name = BuildSettings::value(topic + "_repository_name");
    if (owner.isEmpty() || name.isEmpty())
        return {};
    return BuildSettings::address(topic + "_api_url", "/repos/" + owner + '/' + name + resource);
}

} // namespace lb
