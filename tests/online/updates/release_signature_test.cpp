/*
 * Checks that a signature is accepted just for the exact bytes signed by one of the configured
 * keys, for messages in memory and for files. The keys are generated in each test. The first test
 * passes them through the build setting and trustedKeys, so the parsing of the list is covered as
 * well; the second hands decoded keys straight to verifiesFile.
 */
#include "online/updates/release_signature.h"

#include "base/files.h"
#include "platform/build_settings.h"
#include "support/release_key.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

TEST(ReleaseSignature, AcceptsOnlyASignatureOfTheseBytesByAKeyThatIsSet) {
    const ReleaseKey current;
    const ReleaseKey retiring;
    const ReleaseKey stranger;
    const QByteArray package = "the package";
    const QByteArray signature = current.sign(package);
    // Each row holds the setting, the message, the signature and the verdict. In the last row the
    // key loses four characters, one whole base64 group, so the rest still decodes but to too few
    // bytes, and has to be refused for its length.
    const std::tuple<QString, QByteArray, QByteArray, bool> cases[] = {
        {current.publicKey(), package, signature, true},
        // While the key is being replaced, both are set; a malformed entry does not spoil the others.
        {"not-base64! " + retiring.publicKey() + ",\n" + current.publicKey(), package, signature, true},
        {retiring.publicKey(), package, retiring.sign(package), true},
        {stranger.publicKey(), package, signature, false},
        {current.publicKey(), package + ' ', signature, false},
        {current.publicKey(), package, signature.chopped(1), false},
        {current.publicKey(), package, stranger.sign(package), false},
        {"", package, signature, false},
        {QString(current.publicKey()).chopped(4), package, signature, false},
    };
    for (const auto& [keys, message, signed_, accepted] : cases) {
        BuildSettings::set(ReleaseSignature::kSetting, keys);
        EXPECT_EQ(ReleaseSignature::verifies(message, signed_, ReleaseSignature::trustedKeys()), accepted)
            << keys;
    }
    // The settings are shared by the whole process, and the last row would otherwise stay in force
    // for later tests.
    BuildSettings::reload();
}

TEST(ReleaseSignature, ChecksAFileWholeWithoutReadingItIntoMemory) {
    const Sandbox sandbox;
    const ReleaseKey key;
    const QList<QByteArray> keys = {QByteArray::fromBase64(key.publicKey().toLatin1())};
    const QByteArray large(8 << 20, 'x');
    sandbox.write("package.zip", large);
    sandbox.write("empty.zip", "");

    EXPECT_TRUE(ReleaseSignature::verifiesFile(sandbox.path("package.zip"), key.sign(large), keys));
    // This signature covers everything but the last byte, so accepting it would mean that the end
    // of the file was not read.
    EXPECT_FALSE(
        ReleaseSignature::verifiesFile(sandbox.path("package.zip"), key.sign(large.chopped(1)), keys));
    EXPECT_TRUE(ReleaseSignature::verifiesFile(sandbox.path("empty.zip"), key.sign(""), keys));
    // The same signature as for the empty file: a file that cannot be opened must not pass for one
    // without content.
    EXPECT_FALSE(ReleaseSignature::verifiesFile(sandbox.path("missing.zip"), key.sign(""), keys));
}

} // namespace
} // namespace lb::test
