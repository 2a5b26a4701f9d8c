#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_pkey_st;

namespace lb::test {

/// A release key made for one test, so that no private key ever lies in the repository.
class ReleaseKey {
public:
    ReleaseKey();

    /// As "release_public_keys" holds it: base64 of the 32-byte public key.
    [[nodiscard]] QString publicKey() const;

    /// The detached signature of `message`, as it lies beside a published file.
    [[nodiscard]] QByteArray sign(const QByteArray& message) const;

    /// The private key in PEM, as the signing scripts read it.
    void writePrivateKey(const QString& path) const;

private:
    std::shared_ptr<evp_pkey_st> key;
};

} // namespace lb::test
