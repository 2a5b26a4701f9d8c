#pragma once

#include <QByteArray>
#include <QString>

namespace lb {

/// The whole file. Throws `Error` when it cannot be read.
[[nodiscard]] QByteArray readFile(const QString& path);

/// The text of a file that ought to be a few lines, such as a playlist. One of more than 4 MB throws `Error`
/// unread: it may be a disc image under the wrong name.
[[nodiscard]] QString readShortText(const QString& path);

/// Replaces the file in one step, creating its folder; a failure leaves the old contents and throws `Error`.
void writeFileAtomically(const QString& path, const QByteArray& contents);

/// Like `writeFileAtomically`, with the contents and modification time of the file `from`.
void copyFileAtomically(const QString& from, const QString& to);

/// Puts the file in the place of `to` in one step, creating its folder. Across drives, where that step is a
/// copy, `from` goes once the copy is whole. A failure leaves the old `to` and throws `Error`.
void moveFileAtomically(const QString& from, const QString& to);

/// Creates the folder with its missing parents, unless it exists. Throws `Error` when it cannot.
void createFolder(const QString& path);

/// The path when a file is there, otherwise an empty text.
[[nodiscard]] QString pathIfFile(const QString& path);

/// What follows the last separator of either kind, on any operating system.
[[nodiscard]] QString fileNameOf(QString path);

/// Whether a name from outside stays inside the folder it is appended to, on any operating system.
[[nodiscard]] bool isPlainPathComponent(const QString& name);

} // namespace lb
