/*
 * Writes small archives through libarchive, one regular file for each name and contents given.
 */
#include "support/archive_files.h"

#include "base/error.h"
#include "base/files.h"

#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

namespace lb::test {

QString writeArchive(const QString& path, const QList<std::pair<QString, QByteArray>>& entries) {
    createFolder(QFileInfo(path).path());
    // Freeing the writer also closes the archive and writes its closing records, so the file is
    // complete only once this function has returned.
    const std::unique_ptr<archive, int (*)(archive*)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format(writer.get(), path.endsWith(".7z") ? ARCHIVE_FORMAT_7ZIP : ARCHIVE_FORMAT_ZIP);
    if (archive_write_open_filename(writer.get(), qPrintable(path)) != ARCHIVE_OK)
        throw Error("Cannot write " + path);

    for (const auto& [name, contents] : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, qUtf8Printable(name));
        archive_entry_set_mode(entry, AE_IFREG | 0644);
        // The size has to be known before the header is written, since libarchive takes no more
        // data for an entry than its header announced.
        archive_entry_set_size(entry, contents.size());
        archive_write_header(writer.get(), entry);
        archive_write_data(writer.get(), contents.constData(), contents.size());
        archive_entry_free(entry);
    }
    return path;
}

} // namespace lb::test
