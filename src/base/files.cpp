/*
 * Wraps file operations so that failed reads and writes become `Error`, and picks apart or checks
 * names. Writers go through `QSaveFile`, which fills a temporary file and puts it in place at
 * `commit`, so a throw before that leaves the target alone. A move is a rename, with the chunked
 * copy as its fallback between drives.
 */
#include "base/files.h"

#include "base/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>

namespace lb {

QByteArray readFile(const QString& path) {
    QFile file(path);
    const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // `readAll` returns what it got before an error, so the error state is what tells a broken
    // read from a short or empty file.
    if (!file.isOpen() || file.error() != QFile::NoError)
        throw Error("Cannot read " + path + ": " + file.errorString());
    return contents;
}

QString readShortText(const QString& path) {
    constexpr qint64 kMostBytes = 4 << 20;
    // A missing file has size 0 here and is reported by `readFile`.
    if (QFileInfo(path).size() > kMostBytes)
        throw Error("Cannot read " + path + ": it is too large");
    return QString::fromUtf8(readFile(path));
}

void writeFileAtomically(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
        throw Error("Cannot write " + path + ": " + file.errorString());
}

void copyFileAtomically(const QString& from, const QString& to) {
    constexpr qint64 kChunkBytes = 256 * 1024;

    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        throw Error("Cannot read " + from + ": " + source.errorString());

    createFolder(QFileInfo(to).path());
    QSaveFile copy(to);
    bool written = copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    while (written && !source.atEnd()) {
        const QByteArray chunk = source.read(kChunkBytes);
        // A failed read can give an empty chunk, whose write succeeds, so it must be caught here
        // rather than pass for progress.
        if (source.error() != QFile::NoError)
            throw Error("Cannot read " + from + ": " + source.errorString());
        written = copy.write(chunk) == chunk.size();
    }
    // Set after the last chunk, since a later write would change the time again; unbuffered output
    // leaves no data for `commit` to flush.
    if (written)
        copy.setFileTime(source.fileTime(QFile::FileModificationTime), QFile::FileModificationTime);
    if (!written || !copy.commit())
        throw Error("Cannot write " + to + ": " + copy.errorString());
}

void moveFileAtomically(const QString& from, const QString& to) {
    createFolder(QFileInfo(to).path());
    std::error_code error;
    // Replaces an existing target, which `QFile::rename` refuses to do.
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    if (error == std::errc::cross_device_link) {
        copyFileAtomically(from, to);
        QFile::remove(from);
    } else if (error) {
        throw Error("Cannot move " + from + " to " + to + ": " + QString::fromStdString(error.message()));
    }
}

void createFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw Error("Cannot create " + path);
}

QString pathIfFile(const QString& path) {
    return QFileInfo(path).isFile() ? path : QString();
}

QString fileNameOf(QString path) {
    // "C:\games\a.iso" gives "a.iso"; a path that ends in a separator gives an empty text.
    return path.replace('\\', '/').section('/', -1);
}

bool isPlainPathComponent(const QString& name) {
    // Windows drops trailing dots and blanks, and reads "C:name" as a place on another drive.
    const bool onlyDots = std::ranges::all_of(name, [](QChar c) { return c == '.' || c == ' '; });
    const bool startsWithDrive = name.size() > 1 && name[1] == ':';
    const bool hasSeparator =
        std::ranges::any_of(name, [](QChar c) { return c == '/' || c == '\\' || c.unicode() < 0x20; });
    // An empty name is refused too, as `all_of` holds for no characters. So are "..", "C:x", "a/b"
    // and control characters, while "..a" passes.
    return !onlyDots && !startsWithDrive && !hasSeparator;
}

} // namespace lb
