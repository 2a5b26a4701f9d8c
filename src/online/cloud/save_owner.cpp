#include "online/cloud/save_owner.h"

#include "base/error.h"
#include "base/files.h"
#include "platform/archive_reader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace lb {
namespace {

/// The CRC-32 of ZIP and PNG, of the whole file; none when it cannot be read.
std::optional<quint32> crc32Of(const QString& path) {
    constexpr qint64 kChunkBytes = 1024 * 1024;
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 i = 0; i < entries.size(); ++i) {
            quint32 value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = value & 1 ? 0xEDB88320 ^ (value >> 1) : value >> 1;
            entries[i] = value;
        }
        return entries;
    }();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    quint32 crc = 0xFFFFFFFF;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunkBytes);
        if (file.error() != QFile::NoError)
            return std::nullopt;
        for (const char byte : chunk)
            crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

/// Virtual Jaguar plays a ZIP file's first file of a Jaguar kind, and names the save after that file.
std::optional<quint32> crc32OfJaguarGame(const QString& romPath) {
    constexpr qint64 kLargestGame = 64 * 1024 * 1024;
    static const QStringList kinds{"j64", "jag", "rom", "abs", "cof", "bin"};
    if (!romPath.endsWith(".zip", Qt::CaseInsensitive))
        return crc32Of(romPath);
    try {
        ArchiveReader archive(romPath);
        while (const std::optional<ArchiveEntry> entry = archive.next()) {
            if (entry->kind != ArchiveEntry::Kind::file ||
                !kinds.contains(QFileInfo(entry->name).suffix(), Qt::CaseInsensitive))
                continue;
            const QTemporaryDir folder;
            archive.extractTo(folder.filePath("game"), kLargestGame);
            return crc32Of(folder.filePath("game"));
        }
    } catch (const Error&) {
        // A damaged archive holds no game that the emulator could play.
    }
    return std::nullopt;
}

/// The MD5 digest of the whole file in lower-case hexadecimal; empty when it cannot be read.
QString md5Of(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

/// An emulator that names saves in a form of its own, known by the label of the folder it keeps them in.
struct OwnLayout {
    const char* label;
    QString (*pathOf)(const QString& romPath, const QString& romName);
};

constexpr std::array kOwnLayouts{
    // A folder for each ROM, named as the ROM without its last extension.
    OwnLayout{"blastem",
              [](const QString&, const QString& romName) {
                  const QString folder = QFileInfo(romName).completeBaseName();
                  return folder.isEmpty() ? QString() : folder + "/save.sram";
              }},
    // The EEPROM is named by the checksum of the game's file, so a renamed ROM keeps its save.
    OwnLayout{"eeproms",
              [](const QString& romPath, const QString&) {
                  const std::optional<quint32> crc =
                      romPath.isEmpty() ? std::nullopt : crc32OfJaguarGame(romPath);
                  return crc ? QString::number(*crc, 16).toUpper().rightJustified(8, '0') + ".eeprom"
                             : QString();
              }},
    // Mednafen puts the digest of the cartridge between the ROM's name and the ending, so that two games of
    // one name keep their saves apart.
    OwnLayout{"sav",
              [](const QString& romPath, const QString& romName) {
                  const QString name = QFileInfo(romName).completeBaseName();
                  const QString digest = romPath.isEmpty() || name.isEmpty() ? QString() : md5Of(romPath);
                  return digest.isEmpty() ? QString() : name + '.' + digest + ".sav";
              }},
};

bool isPlainRelativePath(const QString& path) {
    return std::ranges::all_of(path.split('/'), isPlainPathComponent);
}

/// Only what emulators append is accepted: "Game 2.srm" and "Game.v2.srm" belong to other games.
bool isNamedAfter(const QString& fileName, const QString& name) {
    static const QRegularExpression ending(
        QRegularExpression::anchoredPattern(
            R"(\.(srm|sav|rtc|dsv|eep|sra|fla|mpk|bkr|bcr|smpc|brm|nv|nvr|nvmem\d?|eeprom|fs|hi|ps2))"
            R"(|\.state(\d*|\.auto)|([._]\d)?\.(mcd|mcr)|(\.|_vmu_save_)[A-D]\d\.bin|_flash\.dat)"),
        QRegularExpression::CaseInsensitiveOption);
    return !name.isEmpty() && fileName.startsWith(name) && ending.match(fileName.mid(name.size())).hasMatch();
}

/// Where an emulator puts a game's saves under its id, relative to the save folder of the label. "{id}"
/// stands for the id, "{high}" and "{low}" for the halves of a long one; the rest is a pattern.
struct LayoutRule {
    const char* label;
    const char* pattern;
};

constexpr std::array kLongIdLayouts{
    // Switch emulators: a folder for each title in the profile's folder.
    LayoutRule{"profile", "{id}/"},
    LayoutRule{"device", "{id}/"},
    // 3DS: the folders of the console and of the card, then the title's halves, beside which lies the
    // installed game itself.
    LayoutRule{"sdmc", "Nintendo 3DS/[0-9a-f]{32}/[0-9a-f]{32}/title/{high}/{low}/data/"},
    // Wii U, beside the installed game too.
    LayoutRule{"save", "{high}/{low}/user/"},
};

constexpr std::array kSerialLayouts{
    // PSP, PS3 and Vita emulators: a folder whose name begins with the serial.
    LayoutRule{"savedata", "{id}[^/]*/"},
    // The PSP emulator as a RetroArch core keeps a memory stick in RetroArch's save folder.
    LayoutRule{"saves", "PSP/SAVEDATA/{id}[^/]*/"},
};

// The GameCube's saves carry the game's code in the file's name, in a folder of each region and card.
constexpr std::array kGameCubeLayouts{
    LayoutRule{"gc", "(USA|EUR|JAP|KOR)/Card [AB]/[^/]*-{id}-[^/]*\\.gci$"},
    LayoutRule{"saves", "dolphin-emu/User/GC/(USA|EUR|JAP|KOR)/Card [AB]/[^/]*-{id}-[^/]*\\.gci$"},
};

// The Wii's under the title's kind and its code in hexadecimal.
constexpr std::array kWiiLayouts{
    LayoutRule{"title", "[0-9a-f]{8}/{id}/data/"},
    LayoutRule{"saves", "dolphin-emu/User/Wii/title/[0-9a-f]{8}/{id}/data/"},
};

QList<IdLayout> layoutsOf(std::span<const LayoutRule> rules, const QString& id) {
    const QString high = id.left(8);
    const QString low = id.mid(8);
    QList<IdLayout> layouts;
    for (const LayoutRule& rule : rules) {
        QString pattern = rule.pattern;
        const bool byHalves = pattern.contains("{low}");
        pattern.replace("{id}", QRegularExpression::escape(id))
            .replace("{high}", QRegularExpression::escape(high))
            .replace("{low}", QRegularExpression::escape(low));
        layouts.append({rule.label,
                        QRegularExpression('^' + pattern, QRegularExpression::CaseInsensitiveOption),
                        byHalves ? low : id});
    }
    return layouts;
}

QList<IdLayout> layoutsOfId(QString id) {
    id.remove('-');
    static const QRegularExpression longId("^[0-9A-Fa-f]{16}$");
    if (longId.match(id).hasMatch())
        return layoutsOf(kLongIdLayouts, id);
    static const QRegularExpression serial("^[A-Za-z]{4}\\d{5}$");
    return serial.match(id).hasMatch() ? layoutsOf(kSerialLayouts, id) : QList<IdLayout>{};
}

QList<IdLayout> layoutsOfImage(const QString& romPath) {
    constexpr int kUmdSerialOffset = 0x8373;
    QFile file(romPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kUmdSerialOffset + 11);

    if (head.size() >= 0x110 && head.mid(0x100, 4) == "NCSD") {
        const auto id = qFromLittleEndian<quint64>(head.constData() + 0x108);
        return layoutsOfId(QString::number(id, 16).rightJustified(16, '0'));
    }
    if (head.mid(kUmdSerialOffset + 10) == "|")
        return layoutsOfId(QString::fromLatin1(head.mid(kUmdSerialOffset, 10)));

    // A GameCube or Wii disc header: bare, in an RVZ or WIA file, or in a WBFS file.
    for (const int start : {0, 0x58, 0x200}) {
        const QByteArray code = head.mid(start, 4);
        if (head.mid(start + 0x1c, 4) == "\xC2\x33\x9F\x3D")
            return layoutsOf(kGameCubeLayouts, QString::fromLatin1(code));
        if (head.mid(start + 0x18, 4) == "\x5D\x1C\x9E\xA3")
            return layoutsOf(kWiiLayouts, QString::fromLatin1(code.toHex()));
    }
    return {};
}

/// A ScummVM game is a file in the game's folder whose first line names the game's id, as ScummVM's
/// `--detect` lists it, maybe after the engine's and a colon. ScummVM names saves after that id (the engine's
/// part left off) and a slot, "agi-fanmade.001" or "monkey2.s01", and nothing of the file's own name. It
/// tells file names apart by case, and two games of one id share their saves there too.
QList<IdLayout> layoutsOfScummVmFile(const QString& romPath) {
    constexpr qint64 kLongestLine = 256;
    QFile file(romPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression target(
        QRegularExpression::anchoredPattern(R"((?:[a-z0-9_]+:)?([a-z0-9][a-z0-9_-]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString id = target.match(QString::fromUtf8(file.readLine(kLongestLine)).trimmed()).captured(1);
    if (id.isEmpty())
        return {};
    return {{"saves",
             QRegularExpression(
                 QRegularExpression::anchoredPattern(QRegularExpression::escape(id) + R"(\.s?\d{2,3})")),
             id}};
}

bool isNamedAfterRom(const QString& fileName, const QString& romName) {
    return isNamedAfter(fileName, QFileInfo(romName).completeBaseName()) || isNamedAfter(fileName, romName);
}

} // namespace

bool SaveOwner::owns(const QString& label, const QString& relativePath) const {
    if (!isPlainRelativePath(relativePath))
        return false;
    if (ownPaths.contains(label + '/' + relativePath))
        return true;
    if (std::ranges::any_of(idLayouts, [&](const IdLayout& layout) {
            return layout.label == label && layout.start.match(relativePath).hasMatch();
        }))
        return true;

    QStringList folders = relativePath.split('/');
    if (!isNamedAfterRom(folders.takeLast(), romName))
        return false;
    return std::ranges::all_of(folders,
                               [&](const QString& name) { return sortingFolders.contains(folderKey(name)); });
}

bool SaveOwner::mentions(const QString& path) const {
    return isNamedAfterRom(path.section('/', -1), romName) ||
           std::ranges::any_of(ownPaths,
                               [&](const QString& own) { return path.contains(own.section('/', 1)); }) ||
           std::ranges::any_of(idLayouts, [&](const IdLayout& layout) {
               return path.contains(layout.id, Qt::CaseInsensitive);
           });
}

bool SaveOwner::ownsFolderOf(const QString& relativePath) const {
    const QStringList parts = relativePath.split('/');
    // MAME writes a set's name in lower case, whatever the case of its file.
    return parts.size() == 2 && isPlainRelativePath(relativePath) && !romName.isEmpty() &&
           parts.first().compare(QFileInfo(romName).completeBaseName(), Qt::CaseInsensitive) == 0;
}

bool SaveOwner::isSharedCard(const QString& relativePath) {
    static const QRegularExpression card(
        QRegularExpression::anchoredPattern(R"(Mcd[^/]*\.ps2(/.+)?|vmu_save_[A-D]\d\.bin|shared_card_\d\.mcd)"
                                            R"(|MemoryCard[AB][^/]*\.raw|card[12]\.mcd)"),
        QRegularExpression::CaseInsensitiveOption);
    return isPlainRelativePath(relativePath) && card.match(relativePath).hasMatch();
}

QString SaveOwner::folderKey(const QString& name) {
    QString key = name.toLower();
    key.removeIf([](QChar character) { return !character.isLetterOrNumber(); });
    return key;
}

QList<IdLayout> SaveOwner::findIdLayouts(const QString& romPath, const QString& titleId) {
    if (const QList<IdLayout> layouts = layoutsOfId(titleId); !layouts.isEmpty())
        return layouts;
    if (QFileInfo(romPath).suffix().compare("scummvm", Qt::CaseInsensitive) == 0)
        return layoutsOfScummVmFile(romPath);
    if (const QList<IdLayout> layouts = layoutsOfImage(romPath); !layouts.isEmpty())
        return layouts;
    static const QRegularExpression idInName(R"(\b([0-9A-Fa-f]{16}|[A-Z]{4}-?\d{5})\b)");
    return layoutsOfId(idInName.match(QFileInfo(romPath).fileName()).captured(1));
}

QStringList SaveOwner::findOwnPaths(const QString& romPath, const QString& romName,
                                    const QStringList& labels) {
    QStringList paths;
    for (const OwnLayout& layout : kOwnLayouts) {
        if (!labels.contains(layout.label))
            continue;
        if (const QString path = layout.pathOf(romPath, romName); !path.isEmpty())
            paths.append(layout.label + ('/' + path));
    }
    return paths;
}

} // namespace lb
