/*
 * Builds a tiny Switch package and card image in memory. `contentArchive` makes an encrypted
 * archive header, `fileTable` packs named files into a PFS0 or HFS0 table, and both public
 * functions wrap the same three files from `contents`.
 */
#include "support/switch_files.h"

#include <QList>
#include <QtEndian>

#include <openssl/evp.h>

namespace lb::test {
namespace {

using Files = QList<std::pair<QByteArray, QByteArray>>;

template <class Number>
QByteArray bytesOf(Number number) {
    // The formats are little-endian: 0x200 as a quint32 becomes 00 02 00 00. Callers name the type
    // where the field's width matters.
    number = qToLittleEndian(number);
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

// The first 0x200 bytes stay zero and the encrypted sector follows. Once decrypted, the file has
// its magic at 0x200, the content type at 0x205 and the title ID at 0x210.
QByteArray contentArchive(quint64 titleId, char contentType) {
    QByteArray sector = ("NCA3" + QByteArray(1, 0) + contentType).leftJustified(0x10, 0) + bytesOf(titleId);
    sector = sector.leftJustified(0x200, 0);
    unsigned char tweak[16] = {};
    // The tweak is the sector number as a 16-byte big-endian value: 1, as this is the second
    // sector.
    tweak[15] = 1;
    const auto* key = reinterpret_cast<const unsigned char*>(kMadeUpKey.data());
    auto* bytes = reinterpret_cast<unsigned char*>(sector.data());
    int length = 0;
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(cipher, EVP_aes_128_xts(), nullptr, key, tweak);
    // Encrypts in place. XTS keeps the length, so there is no padding to finish.
    EVP_EncryptUpdate(cipher, bytes, &length, bytes, 0x200);
    EVP_CIPHER_CTX_free(cipher);
    return QByteArray(0x200, 0) + sector;
}

QByteArray fileTable(const QByteArray& magic, const Files& files) {
    QByteArray entries, names, data;
    for (const auto& [name, contents] : files) {
        // Offsets count from the start of the data and name areas. For the second file of
        // `contents` both are 6: "ticket" has 6 bytes, and so has "a.tik" with its terminator.
        const QByteArray entry = bytesOf<quint64>(data.size()) + bytesOf<quint64>(contents.size()) +
                                 bytesOf<quint32>(names.size());
        entries += entry.leftJustified(magic == "PFS0" ? 0x18 : 0x40, 0);
        names += name + '\0';
        data += contents;
    }
    // The name area's size takes 4 bytes and the next 4 are zero, so one 64-bit number writes
    // both.
    return magic + bytesOf<quint32>(files.size()) + bytesOf<quint64>(names.size()) + entries + names + data;
}

Files contents() {
    return {{"a.tik", "ticket"},
            {"b.cnmt.nca", contentArchive(0x0100ABCD00010800, 1)},
            {"c.nca", contentArchive(0x0100ABCD00010000, 0)}};
}

} // namespace

QByteArray switchPackage() {
    return fileTable("PFS0", contents());
}

QByteArray switchCard() {
    // "HEAD" lies at 0x100, and 0x130 holds the offset of the root table, 0x200. The game's files
    // are in "secure", while "update" holds an archive of another title.
    const QByteArray header =
        (QByteArray(0x100, 0) + "HEAD").leftJustified(0x130, 0) + bytesOf<quint64>(0x200);
    const QByteArray firmware = fileTable("HFS0", {{"system.nca", contentArchive(0x0100000000000001, 0)}});
    return header.leftJustified(0x200, 0) +
           fileTable("HFS0", {{"update", firmware}, {"secure", fileTable("HFS0", contents())}});
}

} // namespace lb::test
