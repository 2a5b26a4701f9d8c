#include "online/achievements/rom_hash.h"

#include "base/error.h"
#include "platform/archive_reader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <rcheevos/rc_hash.h>

#include <mutex>

namespace lb {
namespace {

constexpr int kNintendoDsi = 78;
constexpr int kFamicomDiskSystem = 81;

QString extensionOf(const QString& name) {
    return QFileInfo(name).suffix().toLower();
}

/// These consoles are newer than rcheevos 10.6, and share the rule of an older one.
int ruleFor(int consoleId) {
    if (consoleId == kNintendoDsi)
        return RC_CONSOLE_NINTENDO_DS;
    return consoleId == kFamicomDiskSystem ? RC_CONSOLE_NINTENDO : consoleId;
}

/// rcheevos 10.6 skips these headers without checking that the file is that long.
qint64 headerSizeOf(int rule) {
    switch (rule) {
    case RC_CONSOLE_NINTENDO:
        return 16;
    case RC_CONSOLE_ATARI_LYNX:
        return 64;
    case RC_CONSOLE_ATARI_7800:
        return 128;
    default:
        return 0;
    }
}

/// Writes the archive's game to `target`: the largest file of the system's kinds, else the largest of all.
void unpackGame(const RomHashRequest& request, const QString& target) {
    std::optional<std::pair<bool, qint64>> bestRank;
    int bestPosition = 0;
    ArchiveReader listing(request.path);
    for (int position = 0; const std::optional<ArchiveEntry> entry = listing.next(); ++position) {
        const std::pair rank(request.extensions.contains(extensionOf(entry->name)), entry->size);
        if (entry->kind == ArchiveEntry::Kind::file && rank > bestRank) {
            bestRank = rank;
            bestPosition = position;
        }
    }
    if (!bestRank)
        throw Error("The archive holds no file");
    if (bestRank->second > kLargestHashedRom)
        throw Error("The game in the archive is too large");

    ArchiveReader reader(request.path);
    for (int position = 0; position <= bestPosition; ++position)
        if (!reader.next())
            throw Error("The archive changed while it was read");
    reader.extractTo(target, kLargestHashedRom);
}

QFile& opened(QFile& file) {
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot open " + file.fileName() + ": " + file.errorString());
    return file;
}

/// rcheevos 10.6 checks the sum of a DS game's two code sizes in 32 bits, and crashes when that wraps round.
bool hasSoundCodeSizes(const QString& path) {
    constexpr int kHeaderSize = 512;
    constexpr int kArm9Size = 0x2C;
    constexpr int kArm7Size = 0x3C;

    QFile file(path);
    QByteArray header = opened(file).read(2 * kHeaderSize).leftJustified(2 * kHeaderSize, '\0');
    // One make of flash cartridge puts a header of its own in front.
    if (header.first(4).toHex() == "2e0000ea" && header.sliced(0xB0, 4).toHex() == "44469600")
        header.remove(0, kHeaderSize);
    const auto sizeAt = [&](int at) { return qint64{qFromLittleEndian<quint32>(header.constData() + at)}; };
    return sizeAt(kArm9Size) + sizeAt(kArm7Size) <= file.size();
}

/// Read here because rcheevos follows a playlist that names itself until the stack runs out.
QString firstDiscOf(const QString& playlist) {
    QFile file(playlist);
    for (const QString& line : QString::fromUtf8(opened(file).read(64 << 10)).split('\n')) {
        const QString disc = line.trimmed();
        if (!disc.isEmpty() && !disc.startsWith('#') && extensionOf(disc) != "m3u")
            return QFileInfo(playlist).dir().filePath(disc);
    }
    throw Error("The playlist names no disc");
}

QString hashFile(const QString& path, const RomHashRequest& request) {
    // Left to itself, the library sets its reader up on first use, in whichever threads get there.
    // It gets no reader for discs: the one in rcheevos 10.6 overruns its stack on a malformed track list.
    static std::once_flag readerSet;
    std::call_once(readerSet, [] { rc_hash_init_custom_filereader(nullptr); });

    const int rule = ruleFor(request.consoleId);
    // A playlist can name anything, also a device that never ends.
    if (!QFileInfo(path).isFile())
        throw Error("Not a file: " + path);
    if (QFileInfo(path).size() < headerSizeOf(rule) ||
        (rule == RC_CONSOLE_NINTENDO_DS && !hasSoundCodeSizes(path)))
        throw Error("Too short to be a game");

    // Always from a file: from memory, rcheevos 10.6 neither reads DS games nor reorders N64 ones.
    char hash[33] = {};
    if (rc_hash_generate_from_file(hash, rule, path.toUtf8().constData()))
        return QString::fromLatin1(hash);
    if (!request.plainHashWillDo)
        throw Error("Not a game of this system");

    QFile file(path);
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (file.size() > kLargestHashedRom || !md5.addData(&opened(file)))
        throw Error("Cannot hash " + path);
    return QString::fromLatin1(md5.result().toHex());
}

} // namespace

QString hashRom(const RomHashRequest& request) {
    const QString extension = extensionOf(request.path);
    if (extension == "m3u")
        return hashFile(firstDiscOf(request.path), request);
    // An arcade set is known by the archive's name.
    if (request.consoleId == RC_CONSOLE_ARCADE || (extension != "zip" && extension != "7z"))
        return hashFile(request.path, request);

    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Error("Cannot create a temporary folder: " + folder.errorString());
    const QString unpacked = folder.filePath("game");
    unpackGame(request, unpacked);
    return hashFile(unpacked, request);
}

} // namespace lb
