/*
 * Keeps secrets in memory and mirrors them to the system keyring through asynchronous jobs. The
 * memory is asked first, and the keyring only when a preference notes that it holds the key. That
 * note is cleared before each write or removal and set again only after a write has succeeded, so
 * an outdated secret in the keyring is not read in a later run.
 */
#include "platform/keyring_secure_storage.h"

#include "base/app_info.h"
#include "base/clock.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "platform/operating_system.h"
#include "platform/preferences.h"
#include "platform/session_bus.h"

#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <qt6keychain/keychain.h>

namespace lb {
namespace {

/// Long enough to type the keyring's password.
constexpr Milliseconds kReadLimit = 30s;

bool keyringMayExist() {
    return hostOs() == OperatingSystem::Windows || !sessionBusAddress().isEmpty();
}

QString noteName(const QString& key) {
    return "keyring_holds_" + key;
}

void noteInKeyring(const QString& key, bool held) {
    try {
        if (held)
            Preferences::setBool(noteName(key), true);
        else
            Preferences::remove(noteName(key));
    } catch (const Error& error) {
        // A failed note is only logged; the secret itself stays usable in memory.
        LoggerService::e("Error noting the state of " + key + ": " + errorText(error));
    }
}

/// The job deletes itself when it has finished.
template <class Job>
Job* newJob(const QString& key) {
    auto* job = new Job(AppInfo::name());
    job->setKey(key);
    return job;
}

QFuture<std::optional<QString>> readFromKeyring(const QString& key, Timer& limit) {
    // Shared by the job's callback and the timer's, as either may come first.
    const auto answer = std::make_shared<QPromise<std::optional<QString>>>();
    answer->start();
    const auto settle = [answer, key](const std::optional<QString>& secret, const QString& problem) {
        // The first to settle wins: an answer after the time limit is dropped.
        if (answer->future().isFinished())
            return;
        if (!secret)
            LoggerService::w("Could not read " + key + " from the keyring: " + problem);
        answer->addResult(secret);
        answer->finish();
    };

    auto* job = newJob<QKeychain::ReadPasswordJob>(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, settle] {
        settle(job->error() == QKeychain::NoError ? std::optional(job->textData()) : std::nullopt,
               job->errorString());
    });
    limit.once(kReadLimit, [settle] { settle(std::nullopt, "no answer"); });
    job->start();
    return answer->future();
}

} // namespace

QCoro::Task<std::optional<QString>> KeyringSecureStorage::read(QString key) {
    // An entry without a value marks a removed key, so it too is answered without the keyring.
    if (known.contains(key) || !keyringMayExist() || !Preferences::getBool(noteName(key)).value_or(false))
        co_return known.value(key);

    // The storage may be deleted during the wait, so no member may be touched before this is
    // checked.
    const QPointer alive(this);
    Timer limit;
    QFuture<std::optional<QString>> answer = readFromKeyring(key, limit);
    const std::optional<QString> secret = co_await answer;
    if (!alive)
        co_return std::nullopt;
    // What was written or removed during the wait is newer.
    if (secret && !known.contains(key))
        known.insert(key, secret);
    // A failed read is not remembered, so the next call asks the keyring again.
    co_return known.value(key);
}

void KeyringSecureStorage::write(const QString& key, const QString& secret) {
    known.insert(key, secret);
    noteInKeyring(key, false);
    if (!keyringMayExist()) {
        LoggerService::w("There is no keyring: " + key + " is kept for this run only");
        return;
    }

    auto* job = newJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(secret);
    // If A is written and then B, the end of A's job finds B in memory and leaves the note unset.
    connect(job, &QKeychain::Job::finished, this, [this, job, key, secret] {
        refused = job->error() != QKeychain::NoError;
        if (refused)
            LoggerService::w("The keyring refused " + key +
                             ", which is kept for this run only: " + job->errorString());
        else if (known.value(key) == secret)
            noteInKeyring(key, true);
    });
    job->start();
}

bool KeyringSecureStorage::keepsForTheRunOnly() const {
    return refused || !keyringMayExist();
}

void KeyringSecureStorage::remove(const QString& key) {
    // Worked out first, as the next two lines erase both things it depends on.
    const bool mayBeStored = known.value(key) || Preferences::getBool(noteName(key)).value_or(false);
    known.insert(key, std::nullopt);
    noteInKeyring(key, false);
    if (mayBeStored && keyringMayExist())
        newJob<QKeychain::DeletePasswordJob>(key)->start();
}

} // namespace lb
