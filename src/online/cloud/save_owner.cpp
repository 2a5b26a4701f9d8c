#include "online/cloud/save_owner.h"

#include "base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace lb {
namespace {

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

QStringList marksOfId(QString id) {
    id.remove('-');
    static const QRegularExpression longId("^[0-9A-Fa-f]{16}$");
    if (longId.match(id).hasMatch()) {
        // Beside "data" and "user" lies the installed game itself.
        const QString halves = '/' + id.left(8) + '/' + id.right(8);
        return {'/' + id + '/', halves + "/data/", halves + "/user/"};
    }
    static const QRegularExpression serial("^[A-Za-z]{4}\\d{5}$");
    return serial.match(id).hasMatch() ? QStringList{'/' + id} : QStringList{};
}

QStringList marksOfImage(const QString& romPath) {
    constexpr int kUmdSerialOffset = 0x8373;
    QFile file(romPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kUmdSerialOffset + 11);

    if (head.size() >= 0x110 && head.mid(0x100, 4) == "NCSD") {
        const auto id = qFromLittleEndian<quint64>(head.constData() + 0x108);
        return marksOfId(QString::number(id, 16).rightJustified(16, '0'));
    }
    if (head.mid(kUmdSerialOffset + 10) == "|")
        return marksOfId(QString::fromLatin1(head.mid(kUmdSerialOffset, 10)));

    // A GameCube or Wii disc header: bare, in an RVZ or WIA file, or in a WBFS file.
    for (const int start : {0, 0x58, 0x200}) {
        const QByteArray code = head.mid(start, 4);
        if (head.mid(start + 0x1c, 4) == "\xC2\x33\x9F\x3D")
            return {'-' + QString::fromLatin1(code) + '-'};
        if (head.mid(start + 0x18, 4) == "\x5D\x1C\x9E\xA3")
            return {'/' + QString::fromLatin1(code.toHex()) + "/data/"};
    }
    return {};
}

} // namespace

bool SaveOwner::owns(const QString& relativePath) const {
    if (!isPlainRelativePath(relativePath))
        return false;
    QStringList folders = relativePath.split('/');
    const QString fileName = folders.takeLast();

    // Ids name folders; only GameCube saves carry theirs in the file's name.
    const QString searched =
        '/' + folders.join('/') + '/' + (fileName.endsWith(".gci") ? fileName : QString());
    if (std::ranges::any_of(
            idMarks, [&](const QString& mark) { return searched.contains(mark, Qt::CaseInsensitive); }))
        return true;

    if (!isNamedAfter(fileName, QFileInfo(romName).completeBaseName()) && !isNamedAfter(fileName, romName))
        return false;
    return std::ranges::all_of(folders,
                               [&](const QString& name) { return sortingFolders.contains(folderKey(name)); });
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

QStringList SaveOwner::findIdMarks(const QString& romPath, const QString& titleId) {
    if (const QStringList marks = marksOfId(titleId); !marks.isEmpty())
        return marks;
    if (const QStringList marks = marksOfImage(romPath); !marks.isEmpty())
        return marks;
    static const QRegularExpression idInName(R"(\b([0-9A-Fa-f]{16}|[A-Z]{4}-?\d{5})\b)");
    return marksOfId(idInName.match(QFileInfo(romPath).fileName()).captured(1));
}

} // namespace lb
