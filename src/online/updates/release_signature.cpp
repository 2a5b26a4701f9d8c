/*
 * Checks Ed25519 signatures over bytes in memory or a whole file against a list of public keys,
 * and writes SHA-256 digests as text. `trustedKeys` reads the keys from the settings on the UI
 * thread; the caller passes them on, so the checks themselves read no settings and can run on a
 * worker. No fitting key, an empty list, an OpenSSL error or an unreadable file all give false.
 */
#include "online/updates/release_signature.h"

#include "platform/build_settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>

namespace lb::ReleaseSignature {
namespace {

constexpr qsizetype kKeySize = 32;
constexpr qsizetype kSignatureSize = 64;

using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using ContextHandle = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

bool verifiesWith(const QByteArray& key, QByteArrayView message, QByteArrayView signature) {
    const KeyHandle publicKey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                          reinterpret_cast<const unsigned char*>(key.data()),
                                                          static_cast<size_t>(key.size())),
                              &EVP_PKEY_free);
    const ContextHandle context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!publicKey || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
        return false;
    // Ed25519 signs the message itself, in one pass: there is no digest to feed piece by piece.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(message.data()),
                            static_cast<size_t>(message.size())) == 1;
}

} // namespace

QList<QByteArray> trustedKeys() {
    QList<QByteArray> keys;
    const QStringList entries =
        BuildSettings::value(kSetting).split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        // Strict decoding, so that a damaged entry is dropped instead of giving other bytes.
        const auto decoded =
            QByteArray::fromBase64Encoding(entry.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && decoded.decoded.size() == kKeySize)
            keys.append(decoded.decoded);
    }
    return keys;
}

bool verifies(QByteArrayView message, QByteArrayView signature, const QList<QByteArray>& keys) {
    // Raw bytes are expected: the same signature as 88 base64 characters would be refused here.
    if (signature.size() != kSignatureSize)
        return false;
    return std::ranges::any_of(keys,
                               [&](const QByteArray& key) { return verifiesWith(key, message, signature); });
}

bool verifiesFile(const QString& path, QByteArrayView signature, const QList<QByteArray>& keys) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An empty file cannot be mapped, so its contents are passed as an empty message.
    if (file.size() == 0)
        return verifies({}, signature, keys);
    // The mapping ends with `file`, so the view must not outlive this method.
    const uchar* contents = file.map(0, file.size());
    return contents && verifies(QByteArrayView(contents, file.size()), signature, keys);
}

// The digits are lower case; whoever compares must bring the other digest to lower case too.
QString digestOf(QByteArrayView text) {
    return "sha256:" +
           QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

} // namespace lb::ReleaseSignature
