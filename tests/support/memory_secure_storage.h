#pragma once

#include "platform/secure_storage.h"

#include <QHash>

namespace lb::test {

/// Stands in for the keyring, with its contents open to the test.
class MemorySecureStorage final : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        co_return secrets.contains(key) ? std::optional(secrets[key]) : std::nullopt;
    }
    void write(const QString& key, const QString& secret) override { secrets.insert(key, secret); }
    void remove(const QString& key) override { secrets.remove(key); }
    bool keepsForTheRunOnly() const override { return forTheRunOnly; }

    QHash<QString, QString> secrets;
    /// As on a system without a keyring.
    bool forTheRunOnly = false;
};

} // namespace lb::test
