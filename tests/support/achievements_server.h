#pragma once

#include "support/loopback_server.h"

namespace lb::test {

/// The achievements service and its media host, answering in the documented shapes for one account.
/// Create it after the `Sandbox`: it sets both addresses.
///
/// Game 1 has 14 achievements, of which the first 5 are earned. Every other game below 100 is called
/// "Game <id>" and has as many as its id; the rest are unknown. Game 77, "Super Game: The Return!",
/// is among the recently played ones.
class AchievementsServer : public LoopbackServer {
public:
    static constexpr auto kUser = "Mira";
    static constexpr auto kKey = "k3y+Secret";

    AchievementsServer();

    /// The route of an endpoint such as "GetUserProfile", for `on` and `requests`.
    [[nodiscard]] static QString route(const QString& endpoint) {
        return "GET /API/API_" + endpoint + ".php";
    }

    /// Puts the documented answers back, delivered in that way.
    void answerNormally(Reply::Delivery delivery = Reply::Delivery::whole);

    /// Stores the account, as an earlier run would have.
    static void storeAccount();

    /// Adds a row to the local game list.
    static void listGame(int gameId, const QString& title, int consoleId, const QString& hash = {});
};

} // namespace lb::test
