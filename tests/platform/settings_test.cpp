/*
 * Checks that service addresses are accepted only over HTTPS or on loopback, and that preferences
 * keep special characters and report a failed write, with a sandbox for each test.
 */
#include "base/error.h"
#include "platform/build_settings.h"
#include "platform/preferences.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

TEST(BuildSettings, OnlySecureOrLoopbackAddressesAreUsed) {
    const Sandbox sandbox;
    // An empty result means the address was refused. The slashes where setting and path meet
    // become one, and the host counts as a whole: "127.0.0.1.example.org" merely begins like a
    // loopback address.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/api/", "https://example.org/api/x"},
        {"http://127.0.0.1:80", "http://127.0.0.1:80/x"},
        {"http://example.org", ""},
        {"http://127.0.0.1.example.org", ""},
        {"file:///etc", ""},
        {"", ""},
    };
    for (const auto& [setting, expected] : cases) {
        BuildSettings::set("some_url", setting);
        EXPECT_EQ(BuildSettings::address("some_url", "/x").toString(), expected) << setting;
    }
}

TEST(Preferences, KeepAwkwardTextInTheConfigFolder) {
    const Sandbox sandbox;
    // Commas, quotes, backslashes and semicolons can have a meaning of their own in an INI file.
    const QString text = "/mnt/ゲーム, \"100%\" \\ ;";
    Preferences::setString("folder", text);

    EXPECT_EQ(Preferences::getString("folder"), text);
    EXPECT_TRUE(QFile::exists(sandbox.path("home/.config/lanternbay/preferences.ini")));
    Preferences::remove("folder");
    EXPECT_EQ(Preferences::getString("folder"), std::nullopt);
}

TEST(Preferences, AFailedWriteIsReportedAndNotRemembered) {
    const Sandbox sandbox;
    // A plain file takes the place of the folder, so the preferences file cannot be created inside
    // it.
    sandbox.write("home/.config/lanternbay");

    EXPECT_THROW(Preferences::setBool("done", true), Error);
    EXPECT_EQ(Preferences::getBool("done"), std::nullopt);
}

} // namespace
} // namespace lb::test
