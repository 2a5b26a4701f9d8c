#pragma once

#include "support/loopback_server.h"

namespace lb::test {

/// ScreenScraper on the loopback, set as the build's service. It knows one account and gives `game` for
/// every lookup.
class ScraperServer : public LoopbackServer {
public:
    static constexpr auto kUser = "ada";
    static constexpr auto kPassword = "s3cret+&pass";
    static constexpr auto kDeveloperPassword = "dev-s3cret";
    static constexpr auto kLookup = "GET /api2/jeuInfos.php";
    static constexpr auto kAccount = "GET /api2/ssuserInfos.php";

    ScraperServer();

    /// Answers every lookup with `game` again, after an `on` for `kLookup`.
    void answerNormally();

    /// Stores the account as signing in does. Needs a `SecureStorage` and the database.
    static void storeAccount();

    /// A successful answer, with the account beside `response`.
    [[nodiscard]] Reply answer(QJsonObject response = {}) const;

    /// One entry of a game's "medias", served at "/media/<type>(<region>)".
    [[nodiscard]] QJsonObject offer(const QString& type, const QString& region,
                                    const QString& parent = "jeu") const;

    [[nodiscard]] static QByteArray picture(const char* format = "png");
    [[nodiscard]] static QByteArray video();

    QJsonObject user;
    QJsonObject game;
};

} // namespace lb::test
