/*
 * Turns manifest entries into themes and preview links into addresses of picture files. Whether a
 * link comes through `fromJson` or `normalizePreviewUrl`, an absolute one takes the same two
 * steps: `rawFileOf` leads from a page to its file, then `asWebp` changes the ending.
 */
#include "online/theme_packs/lux_assets_theme.h"

#include "platform/build_settings.h"

#include <QRegularExpression>

namespace lb {
namespace {

QString codeHost() {
    return BuildSettings::value("code_host_name");
}

/// "/owner/repository/blob/branch/path" is a page about a file; the file itself is on another host.
QUrl rawFileOf(const QUrl& address) {
    QStringList segments = address.path(QUrl::FullyEncoded).split('/', Qt::SkipEmptyParts);
    // An empty host setting must not match an address that has no host. The size is tested before
    // the third segment is read.
    if (codeHost().isEmpty() || address.host() != codeHost() || segments.size() < 5 || segments[2] != "blob")
        return address;
    // "/o/r/blob/main/a.png" becomes "/o/r/main/a.png".
    segments.removeAt(2);
    return BuildSettings::address("code_host_raw_url", '/' + segments.join('/'));
}

QString asWebp(QUrl address) {
    static const QRegularExpression ending(R"(\.(jpe?g|png)$)", QRegularExpression::CaseInsensitiveOption);
    // The path is already encoded, and the default mode would encode its percent signs again,
    // making "%20" into "%2520".
    address.setPath(address.path(QUrl::FullyEncoded).replace(ending, ".webp"), QUrl::TolerantMode);
    return address.toString();
}

QString resolvePreviewUrl(const QString& preview) {
    if (preview.isEmpty())
        return {};
    if (const QUrl address(preview); !address.isRelative())
        return asWebp(rawFileOf(address));
    const QString path = preview.startsWith('/') ? preview : '/' + preview;
    return asWebp(BuildSettings::address(LuxAssetsTheme::kRepositorySetting, path));
}

} // namespace

LuxAssetsTheme LuxAssetsTheme::fromJson(const Row& json) {
    const QString preview = textOf(json.value("preview")).trimmed();
    return {
        .name = textOf(json.value("name")),
        .folder = textOf(json.value("folder")),
        .previewUrl = resolvePreviewUrl(preview),
        .rawPreview = preview,
        .ai = parseAi(json.value("ai")),
    };
}

bool LuxAssetsTheme::parseAi(const QVariant& value) {
    // Texts need the list because "yes" as a number is 0. A missing value ends below as 0, and so
    // as false.
    if (value.typeId() == QMetaType::QString)
        return QStringList{"true", "1", "yes"}.contains(value.toString().trimmed().toLower());
    return value.toDouble() != 0;
}

QString LuxAssetsTheme::normalizePreviewUrl(const QString& given) {
    QString text = given.trimmed();
    // The match ends at the first blank, which cuts the link out of surrounding words.
    const QRegularExpression link("https?://" + QRegularExpression::escape(codeHost()) + R"(/\S+)");
    if (const auto match = link.match(text); match.hasMatch())
        text = match.captured();
    const QUrl address(text);
    return address.isRelative() ? text : asWebp(rawFileOf(address));
}

} // namespace lb
