#pragma once

#include "platform/secure_storage.h"

#include <QHash>
#include <QObject>

namespace lb {

/// Keeps secrets in the user's keyring; without one they last for the run.
///
/// The preferences note which keys the keyring holds. So a user who never signed in is never asked to
/// unlock it, and a secret that could not be deleted or replaced there does not come back.
class KeyringSecureStorage final : public QObject, public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    void write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;
    bool keepsForTheRunOnly() const override;

private:
    QHash<QString, std::optional<QString>> known;
    bool refused = false;
};

} // namespace lb
