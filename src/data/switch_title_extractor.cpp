#include "data/switch_title_extractor.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "platform/preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <array>
#include <memory>

#include <openssl/evp.h>

namespace lb::SwitchTitleExtractor {
namespace {

constexpr int kSectorSize = 0x200;
constexpr int kHeaderKeySize = 32;
constexpr char kProgramContent = 0;

// Far beyond any real package; a damaged one must not make us read gigabytes.
constexpr quint32 kMaxEntries = 4096;
constexpr quint32 kMaxNameBytes = 1 << 20;
constexpr quint64 kMaxOffset = quint64{1} << 48;

/// The two kinds of file table differ only in these.
struct TableFormat {
    const char* magic;
    int entrySize;
};
constexpr TableFormat kPackageTable{"PFS0", 0x18};
constexpr TableFormat kCardTable{"HFS0", 0x40};

struct Entry {
    QByteArray name;
    quint64 offset = 0;
};

/// Exactly `size` bytes, or none.
QByteArray readAt(QFile& file, quint64 offset, qint64 size) {
    if (offset > kMaxOffset || !file.seek(static_cast<qint64>(offset)))
        return {};
    const QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

template <class Number>
Number numberAt(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<Number>(bytes.constData() + offset);
}

QList<Entry> readTable(QFile& file, quint64 start, TableFormat format) {
    const QByteArray header = readAt(file, start, 0x10);
    if (!header.startsWith(format.magic))
        return {};
    const auto count = numberAt<quint32>(header, 4);
    const auto nameBytes = numberAt<quint32>(header, 8);
    if (count > kMaxEntries || nameBytes > kMaxNameBytes)
        return {};

    const qsizetype namesStart = qsizetype{count} * format.entrySize;
    const QByteArray table = readAt(file, start + header.size(), namesStart + nameBytes);
    if (table.isEmpty())
        return {};

    const quint64 dataStart = start + header.size() + table.size();
    QList<Entry> entries;
    for (qsizetype at = 0; at < namesStart; at += format.entrySize) {
        const auto nameOffset = numberAt<quint32>(table, at + 0x10);
        if (nameOffset < nameBytes)
            entries.append(
                {table.constData() + namesStart + nameOffset, dataStart + numberAt<quint64>(table, at)});
    }
    return entries;
}

QList<Entry> readCard(QFile& file) {
    // Some dumps begin with the card's key area.
    for (const quint64 start : {0x0, 0x1000}) {
        const QByteArray header = readAt(file, start + 0x100, 0x40);
        if (!header.startsWith("HEAD"))
            continue;
        for (const Entry& partition : readTable(file, start + numberAt<quint64>(header, 0x30), kCardTable)) {
            if (partition.name == "secure")
                return readTable(file, partition.offset, kCardTable);
        }
    }
    return {};
}

/// The second sector of a content archive, which names its title. None when the key does not fit.
QByteArray readContentHeader(QFile& file, quint64 offset, const Keys& keys) {
    QByteArray sector = readAt(file, offset + kSectorSize, kSectorSize);
    if (sector.isEmpty() || keys.headerKey.size() != kHeaderKeySize)
        return {};

    // AES-XTS, except that the sector number is written big-endian.
    std::array<unsigned char, 16> tweak{};
    tweak.back() = 1;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    const auto* key = reinterpret_cast<const unsigned char*>(keys.headerKey.constData());
    auto* bytes = reinterpret_cast<unsigned char*>(sector.data());
    int length = 0;
    const bool decrypted = cipher &&
                           EVP_DecryptInit_ex(cipher.get(), EVP_aes_128_xts(), nullptr, key, tweak.data()) &&
                           EVP_DecryptUpdate(cipher.get(), bytes, &length, bytes, kSectorSize);
    return decrypted && sector.startsWith("NCA") ? sector : QByteArray();
}

/// The program's id. Updates and add-ons in the same package have ids of their own, which serve only
/// when there is no program.
quint64 findTitleId(QFile& file, const QList<Entry>& entries, const Keys& keys) {
    quint64 fallback = 0;
    for (const Entry& entry : entries) {
        if (!entry.name.endsWith(".nca"))
            continue;
        const QByteArray header = readContentHeader(file, entry.offset, keys);
        if (header.isEmpty())
            continue;
        const auto id = numberAt<quint64>(header, 0x10);
        if (header[5] == kProgramContent)
            return id;
        if (fallback == 0)
            fallback = id;
    }
    return fallback;
}

} // namespace

QString keyFilePath(const QString& userDataFolder) {
    return Preferences::getString("switch_keys_path").value_or(userDataFolder + "/prod.keys");
}

std::optional<Keys> loadKeys(const QString& keyFile) {
    try {
        const QRegularExpression line(R"(^\s*header_key\s*=\s*([0-9a-fA-F]{64})\s*$)",
                                      QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(readFile(keyFile)));
        if (!match.hasMatch())
            throw Error("no header_key in " + keyFile);
        return Keys{QByteArray::fromHex(match.captured(1).toLatin1())};
    } catch (const std::exception& error) {
        LoggerService::e("Error loading encryption keys: " + errorText(error));
        return std::nullopt;
    }
}

std::optional<SwitchGameInfo> extractGameInfo(const QString& path, const Keys& keys) {
    const QFileInfo info(path);
    const QString kind = info.suffix().toUpper();
    QFile file(path);
    if ((kind != "NSP" && kind != "XCI") || !file.open(QIODevice::ReadOnly))
        return std::nullopt;

    const quint64 id =
        findTitleId(file, kind == "NSP" ? readTable(file, 0, kPackageTable) : readCard(file), keys);
    if (id == 0)
        return std::nullopt;
    return SwitchGameInfo{QString::number(id, 16).toUpper().rightJustified(16, '0'), info.completeBaseName(),
                          kind};
}

} // namespace lb::SwitchTitleExtractor
