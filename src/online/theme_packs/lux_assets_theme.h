#pragma once

#include "models/row.h"

namespace lb {

/// One theme pack, as the repository's manifest lists it.
struct LuxAssetsTheme {
    /// The build's setting with the repository's raw-file base.
    static constexpr auto kRepositorySetting = "theme_repository_url";

    QString name;
    /// Its folder, in the repository and in the cache.
    QString folder;
    /// Empty when there is no preview.
    QString previewUrl;
    QString rawPreview;
    /// Whether its pictures were generated.
    bool ai = false;

    [[nodiscard]] static LuxAssetsTheme fromJson(const Row& json);

    /// On for true, any number but 0, and the texts "true", "1" and "yes".
    [[nodiscard]] static bool parseAi(const QVariant& value);

    /// The address to fetch a preview from: a link to the code host, even one in the middle of the text,
    /// becomes that of the file itself, and JPEG and PNG become the WebP that the repository serves.
    [[nodiscard]] static QString normalizePreviewUrl(const QString& given);
};

} // namespace lb
