/*
 * Checks how the secret store behaves when no keyring answers, first with one store that is filled
 * and destroyed, then with a second that stands for the next run.
 */
#include "base/files.h"
#include "platform/keyring_secure_storage.h"
#include "platform/preferences.h"
#include "support/test_support.h"

#include <QDirIterator>

namespace lb::test {
namespace {

TEST(SecureStorage, WithoutAKeyringASecretLastsForTheRunAndReachesNoFile) {
    const Sandbox sandbox;
    sandbox.startLog();
    {
        KeyringSecureStorage storage;
        storage.write("auth_token", "hunter2");
        storage.write("other", "value");
        storage.remove("other");
        // The missing keyring may be noticed after the writes have returned, so the log line is
        // awaited before the flag is checked.
        ASSERT_TRUE(waitUntil([&] { return sandbox.log().contains("for this run only"); }));
        EXPECT_TRUE(storage.keepsForTheRunOnly());
        EXPECT_EQ(await(storage.read("auth_token")), "hunter2");
        EXPECT_EQ(await(storage.read("other")), std::nullopt);
    }
    // The search follows the block, so whatever the store writes while it is destroyed is covered
    // too. Hidden entries count because settings lie under ".config".
    for (QDirIterator files(sandbox.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();)
        EXPECT_FALSE(readFile(files.next()).contains("hunter2")) << files.filePath();

    KeyringSecureStorage nextRun;
    EXPECT_TRUE(nextRun.read("auth_token").isReady()) << "nothing is stored, so nothing is waited for";

    Preferences::setBool("keyring_holds_auth_token", true);
    EXPECT_EQ(await(nextRun.read("auth_token")), std::nullopt) << "the keyring has gone since";
}

} // namespace
} // namespace lb::test
