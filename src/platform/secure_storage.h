#pragma once

#include "base/app_wide.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace lb {

/// Passwords, keys and tokens. They are never written to a file of ours. Nothing here throws.
class SecureStorage : public AppWide<SecureStorage> {
public:
    virtual ~SecureStorage() = default;

    /// None when nothing is stored or the store cannot be reached. A locked keyring asks the user
    /// first, so the first screen must never wait for this.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;

    /// Both hold for every later `read` at once.
    virtual void write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;

    /// Whether what is written lasts only until the program closes: there is no keyring, or it refused.
    [[nodiscard]] virtual bool keepsForTheRunOnly() const = 0;
};

} // namespace lb
