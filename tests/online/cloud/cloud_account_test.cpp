/*
 * Runs the cloud account features against a local server: registering, signing in, billing, and
 * listing or deleting saves. `CloudClient` supplies the client side, with `auth`, `adapter`,
 * `provider`, `manager` and the `keyring` sharing one sign-in, and `CloudServer` holds the
 * accounts and files they ask about. Tests often change the server's side first, then call a
 * service and compare its result with the token in the keyring and the state kept in memory.
 * Several hold back or overlap answers to check that an old one does not change a newer state.
 */
#include "online/cloud/billing_service.h"
#include "online/cloud/cloud_client.h"
#include "platform/build_settings.h"

namespace lb::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// As a base class, `CloudClient` is constructed before the sandbox and the server. `ada` refers to
// an account inside `server`, so it has to be declared after it.
struct CloudAccount : testing::Test, CloudClient {
    Sandbox sandbox;
    CloudServer server;
    CloudServer::Account& ada = server.addAccount();
    BillingService billing;
};

TEST_F(CloudAccount, RegistersVerifiesSignsInAndResetsWithoutLoggingASecret) {
    sandbox.startLog();
    const QString email = "bo@example.com";
    EXPECT_TRUE(await(auth.registerAccount("Bo", email, "first password")).success);
    EXPECT_EQ(await(auth.registerAccount("Bo", email, "again")).message, "Email already registered");
    // The password is right, but the address is not verified yet. The result says so through its
    // own flag, and no one is signed in.
    EXPECT_TRUE(await(auth.login(email, "first password")).emailNotVerified);
    EXPECT_FALSE(auth.isAuthenticated());

    // A reference into the server, so the tokens read from it below are those of the moment and
    // not of the registration.
    const CloudServer::Account& bo = *server.account(email);
    EXPECT_EQ(await(auth.resendVerificationEmail(email)).message, "Verification email sent");
    EXPECT_FALSE(await(auth.checkEmailVerificationStatus(email)).value.emailVerified);
    EXPECT_EQ(await(auth.verifyEmail(bo.verificationToken())).message, "Email verified successfully");
    EXPECT_TRUE(await(auth.checkEmailVerificationStatus(email)).value.emailVerified);

    EXPECT_EQ(await(auth.forgotPassword(email)).message, "Password reset email sent");
    EXPECT_EQ(await(auth.resetPassword("guess", "second password")).message, "Invalid reset token");
    EXPECT_TRUE(await(auth.resetPassword(bo.resetToken(), "second password")).success);
    EXPECT_EQ(await(auth.login(email, "first password")).message, "Invalid credentials");
    EXPECT_EQ(await(auth.login(email, "second password")).message, "Login successful");

    EXPECT_EQ(auth.user()->username, "Bo");
    EXPECT_EQ(keyring.secrets["auth_token"], bo.token());
    const std::string log = sandbox.log().toStdString();
    EXPECT_THAT(log, HasSubstr("Attempting login to: http://127.0.0.1"));
    EXPECT_THAT(log, Not(testing::ContainsRegex("secret-token|first password|second password")));
}

// A 401 or 403 is a verdict on the token and removes it. A server error, a web page from some
// other network or a cut connection says nothing about it, so the token stays for the next start,
// although the user is not signed in for now.
TEST_F(CloudAccount, OnlyARejectedTokenIsDeletedAtStart) {
    const std::pair<Reply, bool> cases[] = {
        {Reply::json({}, 401), false},
        {Reply::json({}, 403), false},
        {Reply::json({}, 500), true},
        {{.body = "<html>Welcome to the hotel</html>"}, true},
        {{.body = "{}", .delivery = Reply::Delivery::cut}, true},
    };
    for (const auto& [reply, kept] : cases) {
        // Written anew for each case, because the one before may have deleted it.
        keyring.secrets["auth_token"] = ada.token();
        server.on("GET /auth/me", reply);
        await(auth.initialize());
        EXPECT_FALSE(auth.isAuthenticated()) << reply.status;
        EXPECT_EQ(keyring.secrets.contains("auth_token"), kept) << reply.status;
    }
    // The last case kept the token, so a normal start now signs in with it, without a password.
    server.serveNormally();
    await(auth.initialize());
    EXPECT_TRUE(adapter.isAuthenticated());
}

TEST_F(CloudAccount, ALateVerdictOnTheOldTokenLeavesANewSignInAlone) {
    keyring.secrets["auth_token"] = "expired";
    server.on("GET /auth/me", Reply{.status = 401, .delivery = Reply::Delivery::held});
    auto starting = auth.initialize();
    // The request must have left with the expired token before the new sign-in replaces it;
    // otherwise the 401 would not be about the old one.
    ASSERT_TRUE(waitUntil([&] { return !server.requests("GET /auth/me").isEmpty(); }));
    signIn(ada);
    server.release();
    await(std::move(starting));
    EXPECT_TRUE(auth.isAuthenticated());
    EXPECT_EQ(keyring.secrets["auth_token"], ada.token());
}

TEST_F(CloudAccount, WithoutAnAddressEveryCallFailsAsANetworkError) {
    BuildSettings::set("cloud_auth_url", {});
    BuildSettings::set("cloud_billing_url", {});
    EXPECT_TRUE(await(auth.login(ada.email, ada.password)).message.startsWith("Network error: "));
    EXPECT_TRUE(await(billing.getAvailablePlans()).isNetworkError);
    // Nobody is signed in, so this is answered before an address matters.
    EXPECT_EQ(await(auth.getProfile()).message, "Not authenticated");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(CloudAccount, BuysChangesAndCancelsAPlan) {
    signIn(ada);
    EXPECT_EQ(await(billing.getAvailablePlans()).value.at(2).displayName, "Mini");
    EXPECT_EQ(await(billing.cancelSubscription(ada.id)).message, "No active subscription");

    const Checkout first = await(billing.createCheckoutSession("monthly", ada.email, "mini", ada.id)).value;
    EXPECT_FALSE(first.upgrade);
    EXPECT_EQ(first.session.url, server.address("/checkout/mini"));
    // Does on the server what paying in the checkout would do. Ada now has a plan, which is why
    // the next checkout is an upgrade.
    server.changePlan(ada, ada.planInCheckout);

    EXPECT_TRUE(await(billing.createCheckoutSession("monthly", ada.email, "mega", ada.id)).value.upgrade);
    EXPECT_TRUE(await(billing.cancelSubscription(ada.id)).success);
    // The plan and its status come from the profile held by `auth`, so it has to be fetched again
    // to show the changes. A cancelled plan stays in place as "canceling".
    await(auth.getProfile());
    EXPECT_EQ(auth.user()->plan, "mega");
    EXPECT_EQ(auth.user()->stripeSubscriptionStatus, "canceling");
}

TEST_F(CloudAccount, ListsAndDeletesSavesAndReportsFailures) {
    server.putFile(ada, "nes/saves/A.srm", "aa");
    const QString second = server.putFile(ada, "nes/saves/B.srm", "bbb").id;
    signIn(ada);
    EXPECT_TRUE(await(provider.loadOnlineFiles()));
    // Two bytes in the first save and three in the second.
    EXPECT_EQ(await(adapter.getQuota())->usedBytes, 5);

    EXPECT_FALSE(await(provider.deleteOnlineFile("unknown")));
    EXPECT_TRUE(await(provider.deleteOnlineFile(second)));
    ASSERT_EQ(provider.onlineFiles().size(), 1);
    EXPECT_EQ(provider.onlineFiles()[0].fileName, "A.srm");

    // A failed load clears the list of files but keeps the last known quota, and the loading flag
    // must not stay set.
    server.on("GET /api/*", Reply::json({}, 500));
    EXPECT_FALSE(await(provider.loadOnlineFiles()));
    EXPECT_FALSE(await(provider.loadQuota()));
    EXPECT_TRUE(provider.onlineFiles().isEmpty());
    EXPECT_FALSE(provider.isLoadingFiles());
    EXPECT_EQ(provider.quota()->usedQuota, 5);
}

TEST_F(CloudAccount, SigningOutForgetsTheAccountAlsoAgainstAnswersOnTheirWay) {
    server.putFile(ada, "nes/saves/A.srm", "aa");
    signIn(ada);
    await(provider.loadOnlineFiles());
    await(provider.loadQuota());

    // All three calls start while Ada is signed in and are awaited after the sign-out. Their
    // answers must not bring back the files, the quota or the user, and awaiting them first makes
    // sure the checks below come after they have been handled.
    auto files = provider.loadOnlineFiles();
    auto quota = provider.loadQuota();
    auto profile = auth.getProfile();
    auth.logout();
    await(std::move(files));
    await(std::move(quota));
    await(std::move(profile));

    EXPECT_TRUE(provider.onlineFiles().isEmpty());
    EXPECT_FALSE(provider.quota());
    EXPECT_FALSE(auth.user());
    EXPECT_TRUE(keyring.secrets.isEmpty());
    EXPECT_EQ(manager.active()->status(), SyncProviderStatus::disconnected);
}

} // namespace
} // namespace lb::test
