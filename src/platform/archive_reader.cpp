#include "platform/archive_reader.h"

#include "base/error.h"

#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

namespace lb {
namespace {

constexpr qsizetype kBlockSize = 256 << 10;

QString nameOf(archive_entry* entry) {
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    return QString::fromLocal8Bit(archive_entry_pathname(entry));
}

ArchiveEntry::Kind kindOf(archive_entry* entry) {
    if (archive_entry_filetype(entry) == AE_IFDIR)
        return ArchiveEntry::Kind::folder;
    return archive_entry_filetype(entry) == AE_IFREG ? ArchiveEntry::Kind::file : ArchiveEntry::Kind::other;
}

} // namespace

ArchiveReader::ArchiveReader(const QString& path)
    : file(path), reader(archive_read_new(), archive_read_free) {
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot open " + path + ": " + file.errorString());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_7zip(reader.get());
    if (archive_read_open_fd(reader.get(), file.handle(), kBlockSize) != ARCHIVE_OK)
        fail();
}

std::optional<ArchiveEntry> ArchiveReader::next() {
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(reader.get(), &entry);
    if (result == ARCHIVE_EOF)
        return std::nullopt;
    // The usual warning is about a name in another character set; the contents are still good.
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        fail();
    return ArchiveEntry{
        .name = nameOf(entry),
        .kind = kindOf(entry),
        .size = archive_entry_size(entry),
        .isExecutable = (archive_entry_perm(entry) & 0100) != 0,
    };
}

qint64 ArchiveReader::extractTo(const QString& path, qint64 sizeLimit) {
    QSaveFile target(path);
    const auto require = [&](bool done) {
        if (!done)
            throw Error("Cannot write " + path + ": " + target.errorString());
    };
    require(target.open(QIODevice::WriteOnly));

    QByteArray block(kBlockSize, Qt::Uninitialized);
    qint64 total = 0;
    while (const qint64 count = archive_read_data(reader.get(), block.data(), kBlockSize)) {
        if (count < 0)
            fail();
        total += count;
        if (total > sizeLimit)
            throw Error(
                QString("%1 unpacks to more than %2 bytes").arg(file.fileName(), QString::number(sizeLimit)));
        require(target.write(block.constData(), count) == count);
    }
    require(target.commit());
    return total;
}

void ArchiveReader::fail() const {
    throw Error("Cannot unpack " + file.fileName() + ": " +
                QString::fromUtf8(archive_error_string(reader.get())));
}

} // namespace lb
