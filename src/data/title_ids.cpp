/*
 * Finds title ids for ROM entries, from Switch packages or from small text files whose content is
 * the id. The caller first gets the keys with `switchKeysFor`, then passes them to `readTitle` for
 * each entry; without keys the package step is skipped.
 */
#include "data/title_ids.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "data/config_service.h"

#include <QFileInfo>

namespace lb {
namespace {

// A missing file gives an empty text without a log line; a failed read gives the same but is
// logged with `failureText` in front of the path.
QString readIdFile(const QString& path, const char* failureText) {
    try {
        if (QFileInfo::exists(path))
            return readShortText(path).trimmed();
    } catch (const std::exception& error) {
        LoggerService::e(failureText + path + ": " + errorText(error));
    }
    return {};
}

} // namespace

bool readsSwitchTitles(const QString& systemId) {
    return systemId == u"switch" || systemId == u"nintendo-switch";
}

std::optional<SwitchTitleExtractor::Keys> switchKeysFor(const QString& systemId) {
    // Leaving here keeps other systems from looking up or loading a key file.
    if (!readsSwitchTitles(systemId))
        return std::nullopt;
    return SwitchTitleExtractor::loadKeys(
        SwitchTitleExtractor::keyFilePath(ConfigService::getUserDataPath()));
}

void readTitle(RomEntry& entry, const std::optional<SwitchTitleExtractor::Keys>& switchKeys) {
    // Needs both keys and a readable package; otherwise id and name stay untouched by this step.
    if (const auto package =
            switchKeys ? SwitchTitleExtractor::extractGameInfo(entry.path, *switchKeys) : std::nullopt) {
        entry.titleId = package->titleId;
        entry.titleName = package->titleName;
    }

    static const QStringList storeExtensions{"localgameid", "epic", "gog", "amazon", "pcgame", "customgame"};
    // Extensions are compared exactly, so they must come in lower case and without the dot.
    if (entry.extension == u"psvita")
        entry.titleId = VitaTitleExtractor::extractTitleId(entry.path);
    else if (entry.extension == u"steam")
        entry.titleId = readIdFile(entry.path, "Error reading Steam ID file ");
    else if (storeExtensions.contains(entry.extension))
        entry.titleId = readIdFile(entry.path, "Error reading Windows ID file ");
}

QString VitaTitleExtractor::extractTitleId(const QString& path) {
    const QString id = readIdFile(path, "Failed to extract Vita Title ID from ");
    if (!id.isEmpty())
        LoggerService::d("Extracted Vita Title ID: " + id + " from " + path);
    return id;
}

} // namespace lb
