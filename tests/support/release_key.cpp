/*
 * Makes an Ed25519 key pair in memory through OpenSSL and hands out its public half, signatures
 * and private PEM text. The constructor makes the key once and the other methods read that same
 * key, so a signature verifies only against the public key of the same object. A failed check
 * marks the test as failed but lets it run on.
 */
#include "support/release_key.h"

#include "base/files.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

namespace lb::test {

ReleaseKey::ReleaseKey() : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {
    EXPECT_TRUE(key) << "OpenSSL made no Ed25519 key";
}

QString ReleaseKey::publicKey() const {
    QByteArray raw(32, '\0');
    // Goes in as the room in the buffer and comes back as the length written.
    size_t size = static_cast<size_t>(raw.size());
    EXPECT_EQ(EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &size), 1);
    return QString::fromLatin1(raw.toBase64());
}

QByteArray ReleaseKey::sign(const QByteArray& message) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray signature(64, '\0');
    size_t size = static_cast<size_t>(signature.size());
    // Ed25519 does its own hashing, so no digest is named and the message goes in whole, in one
    // call.
    EXPECT_EQ(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()), 1);
    EXPECT_EQ(EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                             reinterpret_cast<const unsigned char*>(message.data()),
                             static_cast<size_t>(message.size())),
              1);
    return signature;
}

void ReleaseKey::writePrivateKey(const QString& path) const {
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new(BIO_s_mem()), &BIO_free);
    EXPECT_EQ(PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
    char* data = nullptr;
    const long size = BIO_get_mem_data(pem.get(), &data);
    // The memory BIO owns `data`, so the bytes are copied before `pem` is freed.
    writeFileAtomically(path, QByteArray(data, size));
}

} // namespace lb::test
