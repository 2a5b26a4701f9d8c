/*
 * Builds the paths of media files and decides which part of a ROM's file name is its stem. Both
 * stripping functions go through `stripIf` and differ only in the endings they accept. No path is
 * checked for existence.
 */
#include "models/media_folder.h"

namespace lb {
namespace {

bool isDigit(QChar character) {
    return character >= u'0' && character <= u'9';
}

/// Tells an extension from a part number (".001"), a version (".v2") or the rest of a title (". Mario").
bool looksLikeExtension(QStringView ending) {
    // `all_of` holds for an empty range, so without the first test the ending of "Game." would
    // count as a number.
    const bool isNumber = !ending.isEmpty() && std::ranges::all_of(ending, isDigit);
    // The size test guards `ending[1]`. "v64" also reads as a version, so it is cut only for a
    // system that lists it.
    const bool isVersion = ending.size() > 1 && ending[0] == u'v' && isDigit(ending[1]);
    return !isNumber && !isVersion && ending.size() <= 4 && !ending.contains(u' ');
}

/// Cuts off the last dot and what follows it when `isExtension` accepts that ending in lower case.
QString stripIf(const QString& fileName, auto isExtension) {
    // Only the last ending goes: "Game.tar.gz" becomes "Game.tar". Lower case lets ".ZIP" match
    // the lists.
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot >= 0 && isExtension(fileName.sliced(dot + 1).toLower()) ? fileName.first(dot) : fileName;
}

} // namespace

QString MediaFolder::getMediaDirectoryPath() const {
    return isInitialized() ? root : QStringLiteral("media");
}

QString MediaFolder::pathOf(const QString& systemFolder, const QString& mediaType,
                            const QString& name) const {
    return getMediaDirectoryPath() + '/' + systemFolder + '/' + mediaType + '/' + name;
}

QString MediaFolder::getMediaPath(const QString& systemFolder, const QString& mediaType,
                                  const QString& fileName, const QString& extension) const {
    return pathOf(systemFolder, mediaType, stripRomExtension(fileName, systemFolder) + '.' + extension);
}

QString MediaFolder::getVideoPath(const QString& systemFolder, const QString& fileName) const {
    return getMediaPath(systemFolder, MediaType::kVideos, fileName, "mp4");
}

QString MediaFolder::stripRomExtension(const QString& fileName, const QString& systemFolder) const {
    return stripIf(fileName, [&](const QString& ending) {
        // A listed extension is cut whatever its shape, even one that is a number or longer than
        // four characters. An unknown system has an empty set and leaves the choice to the shape.
        return extensions.value(systemFolder).contains(ending) || looksLikeExtension(ending);
    });
}

QString stripCommonRomExtension(const QString& fileName) {
    return stripIf(fileName,
                   [](const QString& ending) { return ending.size() >= 2 && looksLikeExtension(ending); });
}

} // namespace lb
