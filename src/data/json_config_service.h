#pragma once

#include "models/system_configuration.h"

#include <QJsonObject>

#include <memory>

namespace lb {

/// What the definition files say.
struct SystemDefinitions {
    QList<SystemConfiguration> systems;
    /// Nothing failed to be read, so a system that is not listed has really been withdrawn.
    bool complete = true;
    /// Of every copy read, in order: where it lies and a hash of what it held.
    QByteArray fingerprint;
};

/// Reads the system definition files. A downloaded file takes the place of the shipped one of the same
/// name, unless it cannot be read or `requireDefinition` would refuse it. Failures are logged, never thrown.
namespace JsonConfigService {

/// The shipped systems, then those that exist only as downloads.
[[nodiscard]] SystemDefinitions loadSystems();

/// Starts the reading of `loadSystems` on a worker, so that a start reads the files while its window is
/// made. The next `loadSystems` takes that reading and logs what it found wrong. A reading that no call has
/// taken is waited for and dropped when the returned object goes.
[[nodiscard]] std::shared_ptr<void> readSystemsAhead();

/// For a change to the files after `readSystemsAhead`: waits for that reading to end and drops it, so that
/// the next `loadSystems` reads them as they are.
void forgetReadingAhead();

/// The contents of one file, such as "nes.json", from the same copy that `loadSystems` goes by.
[[nodiscard]] std::optional<QJsonObject> loadDocument(const QString& fileName);

/// Throws `Error`, with the reason, unless the text would be read as a definition of the system that the
/// file is named for, and gives extensions to a shipped system that has some.
void requireDefinition(const QString& fileName, const QByteArray& text);

} // namespace JsonConfigService
} // namespace lb
