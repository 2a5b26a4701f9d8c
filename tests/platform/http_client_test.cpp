/*
 * Drives HttpClient against a loopback server whose replies are scripted by method and path, then
 * checks both the response that comes back and the request that the server recorded. Scripting a
 * path again replaces its reply, which lets the loops below reuse one address. Body limits are set
 * through static calls and belong to a kind of body rather than to a request, so a test that needs
 * particular ones sets them before it sends.
 */
#include "platform/http_client.h"

#include "base/files.h"
#include "support/loopback_server.h"
#include "support/peak_memory.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace lb::test {
namespace {

using enum Reply::Delivery;

struct Http : testing::Test {
    // Hidden files are listed too, so a temporary file left beside the target shows up even if its
    // name starts with a dot.
    QStringList downloads() const {
        return QDir(sandbox.path("files")).entryList(QDir::Files | QDir::Hidden);
    }

    Sandbox sandbox;
    LoopbackServer server;
};

TEST_F(Http, CarriesQueriesJsonAndUploadsUnchanged) {
    server.on("POST /login", Reply::json({{"error", "Wrong password"}}, 401));
    HttpRequest request{.url = server.url("/login"), .method = "POST"};
    // The value is made of characters with a meaning of their own in a query, plus a letter
    // outside ASCII. The text %41 must arrive as those three characters and not be decoded to A.
    request.addQuery("password", "a+b &c=%41#é");
    request.addQuery("user", "ann");
    request.setJson({{"email", "ann@example.org"}});

    const HttpResponse response = await(HttpClient::send(request));
    // A 401 is still a complete answer, so failed() stays false and the status and body tell of
    // the refusal.
    EXPECT_FALSE(response.failed());
    EXPECT_EQ(response.status, 401);
    EXPECT_EQ(response.json()["error"].toString(), "Wrong password");
    EXPECT_EQ(response.headers["content-type"], "application/json");
    EXPECT_EQ(server.requests().last().query["password"], "a+b &c=%41#é");
    EXPECT_EQ(server.requests().last().json()["email"].toString(), "ann@example.org");

    // The length of 8 is given because the first byte is a NUL, which would otherwise end the
    // string at once. The blank line and the dashes resemble the separators of a multipart body
    // and must come through as contents.
    const QByteArray save("\0\r\n\r\n--\xff", 8);
    request.setForm({{"game", "Zed"}, {"file", save, "a\"\r\nb.srm"}});
    await(HttpClient::send(request));
    const auto form = server.requests().last().form();
    EXPECT_EQ(form["game"].contents, "Zed");
    EXPECT_EQ(form["file"].contents, save);
    // The quote, CR and LF arrive percent-encoded, so they can end neither the quoted name nor its
    // header line.
    EXPECT_EQ(form["file"].fileName, "a%22%0D%0Ab.srm");
}

TEST_F(Http, KeepsAddressesAndTokensToItself) {
    EXPECT_EQ(await(HttpClient::get({})).failure, HttpFailure::badAddress);
    // A name under .invalid never resolves, so badAddress instead of network shows that the
    // address itself was turned down. A redirect to it is held to the same rule.
    EXPECT_EQ(await(HttpClient::get(QUrl("http://example.invalid/"))).failure, HttpFailure::badAddress);
    server.on("GET /plain", Reply::redirect("http://example.invalid/"));
    EXPECT_EQ(await(HttpClient::get(server.url("/plain"))).failure, HttpFailure::badAddress);

    LoopbackServer other;
    other.on("GET /file", {.body = "found"});
    // The chain goes from /first to /second on one server and then to /file on another. The token
    // must survive the first hop and be dropped at the second.
    server.on("GET /first", Reply::redirect("/second"));
    server.on("GET /second", Reply::redirect(other.address("/file")));
    HttpRequest request{.url = server.url("/first")};
    request.setBearerToken("token");
    EXPECT_EQ(await(HttpClient::send(request)).body, "found");
    EXPECT_EQ(server.requests("GET /second").last().headers["authorization"], "Bearer token");
    EXPECT_FALSE(other.requests().last().headers.contains("authorization"));

    server.close();
    // The error text is compared whole, so the password in the query cannot have slipped into it.
    const HttpResponse refused = await(HttpClient::get(server.url("/?password=secret")));
    EXPECT_EQ(refused.failure, HttpFailure::network);
    EXPECT_EQ(refused.error, "Connection refused");
}

TEST_F(Http, GivesUpOnSilenceOnItsOwnLimitAndOnRequest) {
    const FrozenClock frozen;
    server.on("GET /", {.delivery = held});
    std::stop_source stop;
    auto silent = HttpClient::get(server.url("/"));
    auto limited = HttpClient::send({.url = server.url("/"), .totalLimit = 5s});
    auto stopped = HttpClient::send({.url = server.url("/"), .stop = stop.get_token()});
    // Waiting for three recorded requests makes sure that each is under way before the stop and
    // the clock's steps reach it.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 3; }));

    stop.request_stop();
    EXPECT_EQ(await(std::move(stopped)).failure, HttpFailure::cancelled);
    // At 29 s the request limited to 5 s has timed out while the one without a limit of its own
    // still waits. One more second makes 30, and that one gives up too.
    Clock::advance(29s);
    EXPECT_EQ(await(std::move(limited)).failure, HttpFailure::timedOut);
    EXPECT_FALSE(silent.isReady());
    Clock::advance(1s);
    EXPECT_EQ(await(std::move(silent)).failure, HttpFailure::timedOut);
}

TEST_F(Http, ADownloadReplacesTheFileOnlyWhenCompleteAndAccepted) {
    const QString path = sandbox.write("files/cover.png", "old");
    const DownloadTarget target{.path = path,
                                .accept = [](const QString& file) { return readFile(file) != "junk"; }};
    // The transfer is cut off, the contents are refused by accept, or the status is an error. The
    // 404 counts as no failure because the exchange itself worked, so a caller has to look at ok()
    // to know whether the file was replaced.
    const std::pair<Reply, HttpFailure> cases[] = {
        {{.body = "new picture", .delivery = cut}, HttpFailure::network},
        {{.body = "junk"}, HttpFailure::rejected},
        {{.status = 404, .body = "missing"}, HttpFailure::none},
    };
    for (const auto& [reply, failure] : cases) {
        server.on("GET /", reply);
        const HttpResponse response = await(HttpClient::download({.url = server.url("/")}, target));
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.failure, failure);
        EXPECT_EQ(readFile(path), "old");
        EXPECT_EQ(downloads(), QStringList{"cover.png"});
    }

    server.on("GET /", {.body = "12345678", .delivery = stalled});
    std::pair<qint64, qint64> progress;
    auto download = HttpClient::download({.url = server.url("/")},
                                         {.path = path, .onProgress = [&](qint64 done, qint64 all) {
                                              progress = {done, all};
                                          }});
    // The stalled reply stops halfway, so progress rests at 4 of 8 bytes until release() lets the
    // remainder go.
    ASSERT_TRUE(waitUntil([&] { return progress == std::pair<qint64, qint64>(4, 8); }));
    server.release();
    EXPECT_TRUE(await(std::move(download)).ok());
    EXPECT_EQ(readFile(path), "12345678");
    EXPECT_EQ(downloads(), QStringList{"cover.png"});

    server.on("GET /", {.body = "picture"});
    // cover.png is a file, so nothing can be stored beneath it as if it were a folder.
    EXPECT_EQ(await(HttpClient::download({.url = server.url("/")}, {.path = path + "/x"})).failure,
              HttpFailure::storage);
}

TEST_F(Http, RefusesABodyPastTheCapOfItsKindWhileItArrives) {
    HttpClient::setLimits(BodyKind::answer, {.largest = 4 << 20, .longest = 2min});
    HttpClient::setLimits(BodyKind::picture, {.largest = 4 << 20, .longest = 2min});
    const QByteArray megabyte(1 << 20, '[');
    struct Case {
        const char* what;
        Reply reply;
        BodyKind kind;
        HttpFailure failure;
    };
    // Each body is one MiB repeated, so 400 means 400 MiB against a cap of 4. Error pages are
    // refused even for a package, whose own limits this test does not set, while 3 MiB of video
    // pass.
    const Case cases[] = {
        {"an announced answer of 400 MB",
         {.body = megabyte, .repeat = 400},
         BodyKind::answer,
         HttpFailure::tooLarge},
        {"an answer without length or end",
         {.body = megabyte, .delivery = unannounced, .repeat = 512},
         BodyKind::answer,
         HttpFailure::tooLarge},
        {"a picture without length or end",
         {.body = megabyte, .delivery = unannounced, .repeat = 512},
         BodyKind::picture,
         HttpFailure::tooLarge},
        {"an error page without end",
         {.status = 500, .body = megabyte, .delivery = unannounced, .repeat = 512},
         BodyKind::picture,
         HttpFailure::tooLarge},
        {"an error page without end, for a package",
         {.status = 404, .body = megabyte, .delivery = unannounced, .repeat = 512},
         BodyKind::package,
         HttpFailure::tooLarge},
        {"a video of 3 MB",
         {.body = megabyte, .delivery = unannounced, .repeat = 3},
         BodyKind::video,
         HttpFailure::none},
    };
    const QString path = sandbox.write("files/cover.png", "old");
    for (const auto& [what, reply, kind, failure] : cases) {
        server.on("GET /", reply);
        const PeakMemory memory;
        const HttpResponse response = await(HttpClient::send({.url = server.url("/"), .kind = kind}));
        EXPECT_EQ(response.failure, failure) << what;
        // A client that collected the whole body before checking its size would grow by hundreds
        // of MiB. The bound of 64 MiB shows that the transfer is given up on the way.
        EXPECT_LT(memory.growth(), 64 << 20) << what;

        const HttpResponse downloaded =
            await(HttpClient::download({.url = server.url("/"), .kind = kind}, {.path = path}));
        EXPECT_EQ(downloaded.failure, failure) << what;
        EXPECT_LT(memory.growth(), 64 << 20) << what;
        // Success leaves the 3 << 20 bytes of the video, failure the 3 bytes of "old". The old
        // contents are written back below so that the next case starts alike.
        EXPECT_EQ(QFileInfo(path).size(), failure == HttpFailure::none ? 3 << 20 : 3) << what;
        EXPECT_EQ(downloads(), QStringList{"cover.png"}) << what;
        writeFileAtomically(path, "old");
    }
    EXPECT_EQ(HttpClient::limitsOf(BodyKind::answer).largest, 4 << 20);
}

TEST_F(Http, ALivelyAnswerStillEndsAtTheDeadlineOfItsKindOrItsOwn) {
    HttpClient::setLimits(BodyKind::answer, {.largest = 1 << 20, .longest = 1s});
    server.on("GET /", {.body = QByteArray(100, 'x'), .pace = 100ms});
    // Data keeps trickling in, so a limit on silence would not end these requests. The first ends
    // by the 1 s set for its kind, the second by its own totalLimit.
    for (const HttpRequest& request :
         {HttpRequest{.url = server.url("/")},
          HttpRequest{.url = server.url("/"), .kind = BodyKind::package, .totalLimit = 1s}}) {
        QElapsedTimer held;
        held.start();
        EXPECT_EQ(await(HttpClient::send(request)).failure, HttpFailure::timedOut);
        // The clock is not frozen here, so the second passes in real time and the bounds leave
        // room for a coarse timer and a busy machine.
        EXPECT_GT(held.elapsed(), 900);
        EXPECT_LT(held.elapsed(), 3000);
    }
}

TEST_F(Http, TheTestServerHandsOverWebSockets) {
    QWebSocketServer webSockets({}, QWebSocketServer::NonSecureMode);
    server.upgradeTo(webSockets);
    QWebSocket client;
    client.open(QUrl(server.webSocketAddress("/live?token=t")));
    // The two ends finish the handshake separately, so both are waited for.
    ASSERT_TRUE(waitUntil([&] { return client.isValid() && webSockets.hasPendingConnections(); }));
    EXPECT_EQ(server.requests("GET /live").last().query["token"], "t");
}

} // namespace
} // namespace lb::test
