/*
 * Turns the name of a program or core into a note on the Debian package that ships it, by looking
 * up a normalised file name in a tab-separated asset.
 */
#include "library/providing_packages.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "platform/assets.h"

#include <QHash>

namespace lb {
namespace {

constexpr auto kTable = "data/debian_packages.tsv";

QHash<QString, QString> readTable() {
    QHash<QString, QString> packages;
    try {
        for (const QByteArray& line : Assets::read(kTable).split('\n')) {
            const QList<QByteArray> cells = line.trimmed().split('\t');
            // A blank line splits into a single cell and is dropped here, as is one with a missing
            // or extra column. When a key is repeated, its last package wins.
            if (cells.size() == 2 && !line.startsWith('#'))
                packages.insert(QString::fromUtf8(cells[0]), QString::fromUtf8(cells[1]));
        }
    } catch (const Error& error) {
        LoggerService::e("The table of packages cannot be read: " + errorText(error));
    }
    return packages;
}

/// A core may be named by its stem or with "_libretro" but without the extension.
QString tableKey(const QString& name) {
    QString key = fileNameOf(name);
    if (!key.contains("_libretro"))
        return key;
    // "snes9x_libretro.dll" loses four characters and gains ".so", so one table row serves both
    // spellings.
    if (key.endsWith(".dll"))
        key.chop(4);
    return key.endsWith(".so") ? key : key + ".so";
}

} // namespace

QString providingPackageNote(const QString& name, OperatingSystem os) {
    if (os != OperatingSystem::Linux)
        return {};
    // Read at the first lookup on Linux and kept for the run. A failed read is kept too, as an
    // empty table, so each later lookup gives no note.
    static const QHash<QString, QString> packages = readTable();
    const QString package = packages.value(tableKey(name));
    return package.isEmpty() ? QString() : "\n\nDebian's package " + package + " provides it.";
}

} // namespace lb
