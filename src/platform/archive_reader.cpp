#include "platform/archive_reader.h"

#include "base/error.h"
#include "platform/library_on_demand.h"

#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

namespace lb {
namespace {

// Archives are rare, and the library links a compressor for each of its formats: the first archive loads it.
LibraryOnDemand libarchive("archive", 13);
const FunctionOnDemand<decltype(::archive_read_new)> archiveReadNew{libarchive, "archive_read_new"};
const FunctionOnDemand<decltype(::archive_read_free)> archiveReadFree{libarchive, "archive_read_free"};
const FunctionOnDemand<decltype(::archive_read_support_format_zip)> archiveReadSupportFormatZip{
    libarchive, "archive_read_support_format_zip"};
const FunctionOnDemand<decltype(::archive_read_support_format_7zip)> archiveReadSupportFormat7zip{
    libarchive, "archive_read_support_format_7zip"};
const FunctionOnDemand<decltype(::archive_read_open_fd)> archiveReadOpenFd{libarchive,
                                                                           "archive_read_open_fd"};
const FunctionOnDemand<decltype(::archive_read_next_header)> archiveReadNextHeader{
    libarchive, "archive_read_next_header"};
const FunctionOnDemand<decltype(::archive_entry_pathname_utf8)> archiveEntryPathnameUtf8{
    libarchive, "archive_entry_pathname_utf8"};
const FunctionOnDemand<decltype(::archive_entry_pathname)> archiveEntryPathname{libarchive,
                                                                                "archive_entry_pathname"};
const FunctionOnDemand<decltype(::archive_entry_filetype)> archiveEntryFiletype{libarchive,
                                                                                "archive_entry_filetype"};
const FunctionOnDemand<decltype(::archive_entry_size)> archiveEntrySize{libarchive, "archive_entry_size"};
const FunctionOnDemand<decltype(::archive_entry_perm)> archiveEntryPerm{libarchive, "archive_entry_perm"};
const FunctionOnDemand<decltype(::archive_read_data)> archiveReadData{libarchive, "archive_read_data"};
const FunctionOnDemand<decltype(::archive_error_string)> archiveErrorString{libarchive,
                                                                            "archive_error_string"};

int freeReader(archive* reader) {
    return archiveReadFree(reader);
}

constexpr qsizetype kBlockSize = 256 << 10;

QString nameOf(archive_entry* entry) {
    if (const char* utf8 = archiveEntryPathnameUtf8(entry))
        return QString::fromUtf8(utf8);
    return QString::fromLocal8Bit(archiveEntryPathname(entry));
}

ArchiveEntry::Kind kindOf(archive_entry* entry) {
    if (archiveEntryFiletype(entry) == AE_IFDIR)
        return ArchiveEntry::Kind::folder;
    return archiveEntryFiletype(entry) == AE_IFREG ? ArchiveEntry::Kind::file : ArchiveEntry::Kind::other;
}

} // namespace

ArchiveReader::ArchiveReader(const QString& path) : file(path), reader(archiveReadNew(), freeReader) {
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot open " + path + ": " + file.errorString());
    archiveReadSupportFormatZip(reader.get());
    archiveReadSupportFormat7zip(reader.get());
    if (archiveReadOpenFd(reader.get(), file.handle(), kBlockSize) != ARCHIVE_OK)
        fail();
}

std::optional<ArchiveEntry> ArchiveReader::next() {
    archive_entry* entry = nullptr;
    const int result = archiveReadNextHeader(reader.get(), &entry);
    if (result == ARCHIVE_EOF)
        return std::nullopt;
    // The usual warning is about a name in another character set; the contents are still good.
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        fail();
    return ArchiveEntry{
        .name = nameOf(entry),
        .kind = kindOf(entry),
        .size = archiveEntrySize(entry),
        .isExecutable = (archiveEntryPerm(entry) & 0100) != 0,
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
    while (const qint64 count = archiveReadData(reader.get(), block.data(), kBlockSize)) {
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
                QString::fromUtf8(archiveErrorString(reader.get())));
}

} // namespace lb
