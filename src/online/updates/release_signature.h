#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

/// Whether a download was published by whoever holds the release key: an Ed25519 signature over the
/// file's exact bytes, which lies beside it as "<file>.sig" (64 bytes).
namespace lb::ReleaseSignature {

/// The setting that holds the accepted public keys.
inline const QString kSetting = "release_public_keys";
/// Appended to a file's name or address for its signature.
inline const QString kSuffix = ".sig";

/// The public keys that "release_public_keys" holds: base64 of each 32-byte key, separated by blanks or
/// commas, so that an old and a new key can both be accepted while the key is being replaced. Malformed
/// entries are left out. Empty, as shipped, means that nothing downloaded may be installed. UI thread only.
[[nodiscard]] QList<QByteArray> trustedKeys();

/// Whether `signature` is one of the `keys`' signature of `message`. Any thread.
[[nodiscard]] bool verifies(QByteArrayView message, QByteArrayView signature, const QList<QByteArray>& keys);

/// The same for a file's whole contents, which are mapped rather than read: a package may be large.
/// False when the file cannot be read. Any thread; for a worker.
[[nodiscard]] bool verifiesFile(const QString& path, QByteArrayView signature, const QList<QByteArray>& keys);

/// "sha256:" and the hexadecimal digits of the text's SHA-256, the form in which digests are published.
[[nodiscard]] QString digestOf(QByteArrayView text);

} // namespace lb::ReleaseSignature
