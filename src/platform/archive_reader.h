#pragma once

#include <QFile>

#include <memory>
#include <optional>

struct archive;

namespace lb {

struct ArchiveEntry {
    enum class Kind { file, folder, other };

    /// As its maker wrote it, "../" and all: check it before it becomes part of a path.
    QString name;
    /// Links and devices are `other`.
    Kind kind = Kind::other;
    /// What the archive claims; 0 when it does not say.
    qint64 size = 0;
    bool isExecutable = false;
};

/// Reads a ZIP or 7z file from its first entry to its last. For workers. Every failure throws `Error`.
class ArchiveReader {
public:
    explicit ArchiveReader(const QString& path);

    /// Moves on to the next entry; none after the last.
    [[nodiscard]] std::optional<ArchiveEntry> next();

    /// Writes the current entry to `path`, whose folder must exist, and gives its real size.
    /// A damaged entry, or one that unpacks to more than `sizeLimit` bytes, leaves no file.
    qint64 extractTo(const QString& path, qint64 sizeLimit);

private:
    [[noreturn]] void fail() const;

    QFile file;
    std::unique_ptr<archive, int (*)(archive*)> reader;
};

} // namespace lb
