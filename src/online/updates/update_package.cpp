/*
 * Compares a release's ZIP file with a published digest and unpacks it into a staging folder.
 * `unpack` goes through the archive twice: `requireRoom` first adds up the claimed sizes, so that
 * too large a package is refused before anything is written, and the second pass extracts. Both
 * passes use `relativePathOf` to decide which entries count. `unpack` does not check the digest
 * itself, so the caller has to ask `matches` first.
 */
#include "online/updates/update_package.h"

#include "base/byte_size.h"
#include "base/error.h"
#include "base/files.h"
#include "data/config_service.h"
#include "platform/archive_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

namespace lb::UpdatePackage {
namespace {

/// The entry's place below the staging folder; empty when it has none there.
QString relativePathOf(QString name) {
    // `cleanPath` resolves inner dots, so "a\..\b/c" becomes "b/c", but it keeps a leading "..",
    // which is then refused as a component.
    name = QDir::cleanPath(name.replace('\\', '/'));
    return std::ranges::all_of(name.split('/'), isPlainPathComponent) ? name : QString();
}

bool isUnpacked(const ArchiveEntry& entry) {
    return entry.kind == ArchiveEntry::Kind::file && !relativePathOf(entry.name).isEmpty();
}

/// Refuses, before anything is written, a package whose files claim more room than there is or may be.
void requireRoom(const QString& package, const QString& staging, qint64 largest) {
    // Negative sizes are added as 0, so that none can offset another file's.
    qint64 claimed = 0;
    ArchiveReader reader(package);
    while (const std::optional<ArchiveEntry> entry = reader.next())
        if (isUnpacked(*entry))
            claimed += std::max<qint64>(entry->size, 0);
    if (claimed > largest)
        throw Error("The package unpacks to " + formatBytes(claimed) + ", more than " + formatBytes(largest));
    // `unpack` has just deleted the staging folder, so its parent is asked for the free space.
    const QStorageInfo disk(QFileInfo(staging).absolutePath());
    if (disk.isValid() && claimed > disk.bytesAvailable())
        throw Error("The package unpacks to " + formatBytes(claimed) + ", but only " +
                    formatBytes(disk.bytesAvailable()) + " are free");
}

void makeExecutable(const QString& path) {
    const auto permissions = QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    if (!QFile::setPermissions(path, permissions))
        throw Error("Cannot make " + path + " executable");
}

} // namespace

bool isDigest(const QString& text) {
    // `\z` is the very end; `$` would also let a trailing line break pass.
    return QRegularExpression(R"(\Asha256:[0-9a-fA-F]{64}\z)").match(text).hasMatch();
}

bool matches(const QString& package, const QString& digest) {
    QFile file(package);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) &&
           digest.toLower() == "sha256:" + QString::fromLatin1(hash.result().toHex());
}

QString unpack(const QString& package, const QString& staging, OperatingSystem os, qint64 largest) {
    if (!QDir(staging).removeRecursively())
        throw Error("Cannot empty " + staging);
    requireRoom(package, staging, largest);
    createFolder(staging);

    const QString program = os == OperatingSystem::Windows ? "lanternbay.exe" : "lanternbay";
    QStringList payloads;
    // Each file may take only what is left of `largest`: after 3 GiB of 4, the next may come to 1
    // GiB.
    qint64 written = 0;
    ArchiveReader reader(package);
    while (const std::optional<ArchiveEntry> entry = reader.next()) {
        const QString relative = relativePathOf(entry->name);
        if (relative.isEmpty() || entry->kind == ArchiveEntry::Kind::other)
            continue;

        const QFileInfo target(staging + '/' + relative);
        if (entry->kind == ArchiveEntry::Kind::folder) {
            createFolder(target.filePath());
            continue;
        }
        // An archive may hold a file without an entry for its folder.
        createFolder(target.path());
        // The sizes that an archive claims need not be true.
        written += reader.extractTo(target.filePath(), largest - written);

        const bool isProgram = target.fileName() == program;
        if (isProgram)
            payloads.append(target.path());
        if (os == OperatingSystem::Linux && (isProgram || entry->isExecutable))
            makeExecutable(target.filePath());
    }

    if (payloads.isEmpty())
        throw Error(program + " missing from update payload");
    // The program may occur more than once; the folder with the fewest slashes wins, so
    // "staging/app" comes before "staging/app/tools".
    const QString payload =
        std::ranges::min(payloads, {}, [](const QString& folder) { return folder.count('/'); });

    // A package made from a bundle that has been run would overwrite every player's library.
    if (QDir userData(payload + '/' + ConfigService::kUserDataFolder); !userData.removeRecursively())
        throw Error("Cannot delete " + userData.path());
    return payload;
}

} // namespace lb::UpdatePackage
