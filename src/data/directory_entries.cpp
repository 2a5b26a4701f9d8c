/*
 * Lists one folder through `std::filesystem` as Qt strings, classifies and sorts the entries, and
 * turns a filesystem error into `Error`, so no partial list is returned.
 */
#include "data/directory_entries.h"

#include "base/error.h"

#include <algorithm>
#include <filesystem>

namespace lb {
namespace {

namespace fs = std::filesystem;

// A path's native form is narrow on Linux and wide on Windows.
[[maybe_unused]] QString toText(const std::string& native) {
    return QString::fromStdString(native);
}

[[maybe_unused]] QString toText(const std::wstring& native) {
    return QString::fromStdWString(native);
}

/// These questions are answered from the listing itself, without a system call for each file.
DirectoryEntry::Kind kindOf(const fs::directory_entry& entry) {
    // Asked first, because the two questions below follow links and would report a link to a
    // folder as a folder.
    if (entry.is_symlink())
        return DirectoryEntry::Kind::link;
    if (entry.is_directory())
        return DirectoryEntry::Kind::folder;
    return entry.is_regular_file() ? DirectoryEntry::Kind::file : DirectoryEntry::Kind::other;
}

} // namespace

QList<DirectoryEntry> readDirectory(const QString& folder) {
    QList<DirectoryEntry> entries;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.toStdU16String())) {
            const QString path = toText(entry.path().native());
            const qsizetype separator = path.lastIndexOf(QChar(fs::path::preferred_separator));
            // The later of two starts is taken. For "/roms" and "/roms/a.zip" the separator gives
            // 6. For "C:/roms/" on Windows no backslash is found, so the folder's length, 8, is
            // used.
            entries.append({path, path.mid(std::max(separator + 1, folder.size())), kindOf(entry)});
        }
    } catch (const fs::filesystem_error& error) {
        throw Error(QString::fromLocal8Bit(error.code().message().c_str()));
    }
    std::ranges::sort(entries, std::less(), &DirectoryEntry::name);
    return entries;
}

QString extensionOf(const QString& fileName) {
    // "Game.v1.ZIP" gives "zip"; ".hidden" and "README" give nothing.
    const qsizetype dot = fileName.lastIndexOf('.');
    return dot > 0 ? fileName.mid(dot + 1).toLower() : QString();
}

} // namespace lb
