/*
 * Runs ScreenScraperService against a scripted local server and judges each scrape by the key it
 * returns, the stored row, the media files, the requests sent and the log. A test sets config
 * columns or replies first, starts a scrape with begin() or scrape(), then compares what is left
 * behind. begin() hands back the running task, so a test can change replies, release a held one or
 * destroy the service in mid-scrape, while scrape() also moves the clock past the pauses. Requests
 * and log lines add up within a test, so loops compare against a mark taken before each scrape.
 */
#include "base/error.h"
#include "base/files.h"
#include "data/game_lists.h"
#include "data/scraper_rows.h"
#include "online/scraper/screen_scraper_client.h"
#include "online/scraper/screen_scraper_service.h"
#include "platform/build_settings.h"
#include "scraper_fixture.h"
#include "support/exif_files.h"
#include "support/peak_memory.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>

namespace lb::test {
namespace {

using testing::ElementsAre;

class ScreenScraper : public ScraperFixture {
protected:
    ScreenScraper() {
        library.addGame("nes", "Zephyr.nes");
        ScraperServer::storeAccount();
        // Both values are large enough to stay out of the way while awaitPauses moves the clock.
        // Tests about pacing or time-outs set small ones of their own.
        configure("max_requests_per_minute = 1000, timeout_seconds = 100000");
    }

    void TearDown() override {
        // Checked after every test of this fixture, among them those whose replies echo this text
        // in an error or a broken body. The write-ahead log is read as well, because SQLite can
        // keep fresh rows there before they reach the main file.
        EXPECT_FALSE(library.log().contains("s3cret"));
        for (const char* file : {"data.sqlite", "data.sqlite-wal"})
            EXPECT_FALSE(readFile(library.userData(file)).contains("s3cret")) << file;
    }

    static void configure(const QString& columns) {
        TestLibrary::db().execute("UPDATE user_screenscraper_config SET " + columns);
    }

    // Overwriting is the default so that a second scrape in the same test fetches its media again;
    // with false, kinds that already have a file are not requested.
    QCoro::Task<ScrapeResult> begin(const QString& filename = "Zephyr.nes", bool overwrite = true) {
        return service->scrapeSingleGame({"nes", "nes", filename, "Zephyr", overwrite});
    }
    QString scrape() { return awaitPauses(begin()).message; }
    [[nodiscard]] qsizetype lookups() const { return server.requests(ScraperServer::kLookup).size(); }

    // Optional, so that a test can destroy the service during a scrape with reset() or drop what
    // it remembers with emplace(). As a member of the derived class it goes before the server,
    // secrets and library it works with.
    std::optional<ScreenScraperService> service{std::in_place};
};

TEST_F(ScreenScraper, StoresMetadataAndMediaWithRisingProgress) {
    QStringList statuses;
    QList<double> fractions;
    QObject::connect(&scraping, &ScrapingProvider::changed, [&] {
        // A change can also arrive when the game has no progress entry, and there is nothing to
        // record then.
        if (const auto progress = scraping.progressOf("nes", "Zephyr.nes")) {
            statuses << progress->status;
            fractions << progress->fraction;
        }
    });

    const ScrapeResult result = await(begin());

    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.message, "scrape_successful");
    EXPECT_TRUE(scraping.isIdle());
    // The same status is reported with several fractions. Folding the repeats keeps the order of
    // first appearance, which is what the next check compares.
    statuses.removeDuplicates();
    EXPECT_THAT(statuses, ElementsAre("checking_credentials", "fetching_metadata", "downloading_images"));
    // Only the first three steps are pinned. Later ones depend on the downloads, so they need only
    // never fall and must end at 1. ClosingDuringADownloadLeavesNoFile waits for a value above 0.2
    // and so relies on this scale.
    EXPECT_THAT(fractions.first(3), ElementsAre(0.05, 0.1, 0.2));
    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    EXPECT_DOUBLE_EQ(fractions.last(), 1);

    const auto query = server.requests(ScraperServer::kLookup).first().query;
    EXPECT_EQ(query["systemeid"], "3");
    EXPECT_EQ(query["romnom"], "Zephyr.nes");
    EXPECT_EQ(query["romtaille"], "3");
    EXPECT_EQ(query["md5"], "5f397a1e588cfe96b4aa4bab7a5b1d44");
    EXPECT_EQ(query["sspassword"], ScraperServer::kPassword);

    const Row expected{{"real_name", "Zephyr: Wind's End"},
                       {"description_en", "Ride the \"last\" wind."},
                       {"description_fr", "Le dernier vent."},
                       {"release_date", "1989-04-02"},
                       {"developer", "Gale Works"},
                       {"publisher", "Breeze"},
                       {"genre", "Platform"},
                       {"players", "1-2"},
                       {"rating", 16.0},
                       {"is_fully_scraped", 1}};
    // Both sides go through textOf, so a number and its stored form compare as text. Columns that
    // are not listed in `expected` are not checked.
    for (const QString& column : expected.keys())
        EXPECT_EQ(textOf(storedMetadata()[column]), textOf(expected[column]));
    EXPECT_THAT(mediaFiles(),
                ElementsAre("nes/box2d/Zephyr.png", "nes/fanarts/Zephyr.jpg", "nes/screenshots/Zephyr.png",
                            "nes/videos/Zephyr.mp4", "nes/wheels/Zephyr.png"));
    EXPECT_EQ(server.requests("GET /media/box-2D(us)").size(), 1);
    EXPECT_EQ(server.requests("GET /media/wheel-hd(eu)").size(), 1);
    // The ratio is stored as width/height in pixels and not reduced, so 60/80 does not become 3/4.
    EXPECT_EQ(TestLibrary::count("user_roms WHERE box2d_aspect_ratio = '60/80'"), 1);
    EXPECT_EQ(SqliteService::getScraperAccount()->requestsToday, 4200);
}

TEST_F(ScreenScraper, FollowsTheOptions) {
    // The video is listed as a type, yet scrape_videos = 0 overrules the list and only the box art
    // is fetched.
    configure(
        R"(region_priority = '["jp"]', scrape_media_types = '["box2D","video"]', scrape_videos = 0, scrape_metadata = 0)");
    EXPECT_EQ(scrape(), "scrape_successful");
    EXPECT_TRUE(storedMetadata().isEmpty());
    EXPECT_THAT(mediaFiles(), ElementsAre("nes/box2d/Zephyr.png"));
    EXPECT_EQ(server.requests("GET /media/box-2D(jp)").size(), 1);

    // Region and language act separately: the title follows the region list, still "jp", while the
    // genre follows the preferred language, now French.
    configure("scrape_metadata = 1");
    SqliteService::saveScraperPreferredLanguage("fr");
    EXPECT_EQ(scrape(), "scrape_successful");
    EXPECT_EQ(textOf(storedMetadata()["real_name"]), "Kaze no Tabi");
    EXPECT_EQ(textOf(storedMetadata()["genre"]), "Plateforme");
}

TEST_F(ScreenScraper, BoxArtStoredOnItsSideIsMeasuredUpright) {
    configure(R"(scrape_media_types = '["box2D"]')");
    // EXIF orientation 6 means the picture is shown after a quarter turn. The 80 by 60 pixels
    // stored here are therefore seen as 60 wide and 80 high, and measuring the raw pixels would
    // give 80/60.
    QImage lying(80, 60, QImage::Format_RGB32);
    lying.fill(Qt::darkCyan);
    QBuffer jpeg;
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly) && lying.save(&jpeg, "jpeg"));
    server.on("GET /media/box-2D*", Reply{.body = withExifOrientation(jpeg.data(), 6)});
    EXPECT_EQ(scrape(), "scrape_successful");
    // The extension follows the bytes received: box art that is a PNG in other tests is stored as
    // .jpg here.
    EXPECT_THAT(mediaFiles(), ElementsAre("nes/box2d/Zephyr.jpg"));
    EXPECT_EQ(TestLibrary::count("user_roms WHERE box2d_aspect_ratio = '60/80'"), 1);
}

TEST_F(ScreenScraper, EveryFailureEndsInItsKeyAndChangesNothing) {
    // A good scrape comes first so that there is a row and a set of files for a failure to damage.
    // On an empty library the later comparisons would prove little.
    ASSERT_EQ(scrape(), "scrape_successful");
    const Row metadata = storedMetadata();
    const QStringList media = mediaFiles();

    const QString failed = "scrape_unexpected_error";
    const QString unknown = "scrape_game_not_found";
    // A lookup can succeed with status 200 and still mean an unknown game, either by its "notgame"
    // flag or by a NOTGAME mark in the name. Both have to end like a 404, with no placeholder
    // title stored.
    const QJsonArray placeholder{QJsonObject{{"region", "ss"}, {"text", "zzz(NOTGAME):Bios"}}};
    const struct {
        Reply reply;
        QString key;
        // Lookups expected in all. Statuses 401, 429 and 500 and unreadable bodies are tried three
        // times; the other refusals are final after one, including the login error that arrives
        // with status 200.
        int attempts;
        QString logged;
    } cases[] = {
        {{400, "Champ crc, md5 ou sha1 erroné"}, failed, 1, "could not read the request"},
        {{401, "API fermé pour les non membres"}, failed, 3, "overloaded"},
        {{403, "Erreur de login s3cret"}, failed, 1, "refused the username"},
        {{200, "Erreur de login : identifiants développeur"}, failed, 1, "developer account"},
        {{404, "Erreur : Rom/Iso/Dossier non trouvée !"}, unknown, 1},
        {{423, "API totalement fermé"}, failed, 1, "is closed"},
        {{426, "Le logiciel a été blacklisté"}, failed, 1, "banned"},
        {{429}, failed, 3, "Too many requests"},
        {{431}, failed, 1, "unknown games"},
        {{500, "s3cret"}, failed, 3, "Status 500"},
        {{200, ""}, failed, 3, "could not be read"},
        {{200, R"({"response": {"jeu": "s3cret)"}, failed, 3, "could not be read"},
        {server.answer({{"jeu", QJsonObject{{"notgame", "true"}}}}), unknown, 1},
        {server.answer({{"jeu", QJsonObject{{"noms", placeholder}}}}), unknown, 1},
        // Last, since it holds back every later lookup of the day.
        {{430, "Votre quota de scrape est dépassé"}, failed, 1, "daily request limit"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::to_string(each.reply.status) + each.reply.body.toStdString());
        server.on(ScraperServer::kLookup, each.reply);
        // Requests and log lines from earlier cases are still there, so only what this scrape adds
        // may count. Without the marks, an earlier "could not be read" would satisfy a later case.
        const qsizetype before = lookups();
        const qsizetype logged = library.log().size();
        const Milliseconds started = Clock::now();

        EXPECT_EQ(scrape(), each.key);
        EXPECT_EQ(lookups() - before, each.attempts);
        // Each retry waits at least two seconds on Clock: three attempts take 2s * (3 - 1) = 4s or
        // more, and a single attempt has no lower bound.
        EXPECT_GE(Clock::now() - started, 2s * (each.attempts - 1));
        EXPECT_TRUE(library.log().sliced(logged).contains(each.logged));
        EXPECT_EQ(storedMetadata(), metadata);
        EXPECT_EQ(mediaFiles(), media);
        EXPECT_TRUE(scraping.isIdle());
    }
}

TEST_F(ScreenScraper, ReadsBrokenJsonAndKeepsWhatAnAnswerLeavesOut) {
    ASSERT_EQ(scrape(), "scrape_successful");
    server.on(ScraperServer::kLookup, Reply{.body = R"({"response": {"jeu": {"note": {"text": 9},
        "noms": [{"region": "ss", "text": "Up\Down \"2\" \u00e9 ],}"}], } }})"});

    EXPECT_EQ(scrape(), "scrape_successful");
    EXPECT_EQ(textOf(storedMetadata()["real_name"]), R"(Up\Down "2" é ],})");
    EXPECT_EQ(realOf(storedMetadata()["rating"]), 9);
    // The second answer names no developer, so the value from the first scrape stays, whereas the
    // rating it does carry replaces the old 16.
    EXPECT_EQ(textOf(storedMetadata()["developer"]), "Gale Works");
}

TEST_F(ScreenScraper, OnlyWholeMediaReplaceAFileAndOnlyWhenAsked) {
    const QStringList old{"nes/fanarts/Zephyr.png", "nes/videos/Zephyr.mp4"};
    for (const QString& file : old)
        writeFileAtomically(library.userData("media/" + file), "old");
    configure(R"(scrape_media_types = '["fanart","video"]')");
    // Both wanted kinds already have a file, so a scrape without overwriting succeeds and asks for
    // no media.
    EXPECT_TRUE(await(begin("Zephyr.nes", false)).success);
    EXPECT_TRUE(server.requests("GET /media/*").isEmpty());

    const QByteArray picture = ScraperServer::picture();
    // Status 200 alone does not make a download good: the body may be the NOMEDIA text, empty,
    // half a picture or a video short of its last byte. A complete picture under status 404 is
    // refused as well. Every reply serves both the fanart and the video, and the old files must
    // keep their content.
    for (const Reply& reply :
         {Reply{200, "NOMEDIA"}, Reply{200, ""}, Reply{404, picture}, Reply{429},
          Reply{200, picture.first(picture.size() / 2)}, Reply{200, ScraperServer::video().chopped(1)},
          Reply{.body = picture, .delivery = Reply::Delivery::cut}}) {
        server.on("GET /media/*", reply);
        EXPECT_EQ(scrape(), "scrape_media_downloads_failed");
        ASSERT_EQ(mediaFiles(), old);
        for (const QString& file : old)
            EXPECT_EQ(readFile(library.userData("media/" + file)), "old");
    }

    server.on("GET /media/fanart*", Reply{.body = ScraperServer::picture("jpg")});
    server.on("GET /media/video*", Reply{.body = ScraperServer::video()});
    EXPECT_EQ(scrape(), "scrape_successful");
    // The new fanart is a JPEG while the old one was a .png. The old file has to go once the new
    // one is complete, or the game would be left with two fanarts.
    EXPECT_THAT(mediaFiles(), ElementsAre("nes/fanarts/Zephyr.jpg", "nes/videos/Zephyr.mp4"));
}

TEST_F(ScreenScraper, KeepsToTheRequestLimitAndTheTimeOut) {
    const FrozenClock frozen;
    configure("max_requests_per_minute = 1, timeout_seconds = 5");
    ASSERT_TRUE(await(begin()).success);

    server.on(ScraperServer::kLookup, Reply{.delivery = Reply::Delivery::held});
    // A held reply never arrives by itself, so the second scrape can only end through the time-out
    // of 5 seconds.
    QCoro::Task<ScrapeResult> second = begin();
    const Milliseconds started = Clock::now();
    ASSERT_TRUE(advanceUntil([&] { return lookups() > 1; }, 200ms));
    // At one request a minute, the second lookup may not leave until a full minute has passed on
    // Clock.
    EXPECT_GE(Clock::now() - started, 1min);

    EXPECT_EQ(awaitPauses(std::move(second)).message, "scrape_unexpected_error");
    // The bound leaves room for three attempts a minute apart: the last would leave after about 3
    // minutes and time out 5 seconds later, which is still under 3min 30s.
    EXPECT_LT(Clock::now() - started, 3min + 30s);
    EXPECT_TRUE(library.log().contains("Error scraping single game: Request timed out"));
}

TEST_F(ScreenScraper, MediaThatDripOrFloodEndAtTheTimeOutOrTheCapOutsideTheMediaFolder) {
    configure(R"(timeout_seconds = 1, scrape_media_types = '["fanart"]')");
    // 4 << 20 bytes is the "4.0 MB" of the log line checked at the end. The limit of 2 minutes is
    // far above the 1 second time-out, so the slow reply ends by the time-out.
    HttpClient::setLimits(BodyKind::picture, {.largest = 4 << 20, .longest = 2min});
    const QByteArray picture = ScraperServer::picture("jpg");
    // The first reply trickles in at a pace of 100ms and runs into the time-out. The second gives
    // no length in advance and repeats the picture 65536 times; at just 1 KiB a copy that is 64
    // MiB, so the cap has to act on the bytes as they arrive.
    const Reply replies[] = {
        {.body = picture, .pace = 100ms},
        {.body = picture, .delivery = Reply::Delivery::unannounced, .repeat = 1 << 16},
    };
    for (const Reply& reply : replies) {
        server.on("GET /media/*", reply);
        const PeakMemory memory;
        // Real time, not Clock, since this test never moves the clock and the body really does
        // arrive slowly.
        QElapsedTimer held;
        held.start();
        QCoro::Task<ScrapeResult> scrape = begin();
        ASSERT_TRUE(waitUntil([&] { return !server.requests("GET /media/*").isEmpty(); }));
        // The download is already under way here, so this shows that unfinished bytes are kept out
        // of the media folder, where they could pass for a finished file. The checks after the
        // scrape show that the temporary folder is emptied too.
        EXPECT_THAT(mediaFiles(), testing::IsEmpty());

        EXPECT_EQ(await(std::move(scrape)).message, "scrape_media_downloads_failed");
        EXPECT_LT(held.elapsed(), 3000);
        EXPECT_LT(memory.growth(), 64 << 20);
        EXPECT_THAT(mediaFiles(), testing::IsEmpty());
        EXPECT_TRUE(QDir(library.path("tmp")).isEmpty());
    }
    EXPECT_TRUE(library.log().contains("Request timed out"));
    EXPECT_TRUE(library.log().contains("larger than 4.0 MB"));
}

TEST_F(ScreenScraper, ASpentQuotaStopsLookupsUntilTheServiceResetsIt) {
    // The count comes as text here and as a number further down, and both forms have to be
    // understood. refreshAccount() takes it in first, so the scrape stops before its first lookup.
    server.user["requeststoday"] = "20000";
    await(service->refreshAccount());
    EXPECT_EQ(scrape(), "scrape_unexpected_error");
    EXPECT_EQ(lookups(), 0);

    // Nothing calls refreshAccount() again, so the scrape itself has to ask for the new count.
    // Trusting the stored one would block the account for good.
    server.user["requeststoday"] = 0;
    EXPECT_EQ(scrape(), "scrape_successful");
}

TEST_F(ScreenScraper, ARefusalForTheDaysQuotaHoldsBackEveryRequestUntilTheReset) {
    const FrozenClock frozen;
    // The refusal comes either as status 430 or as plain text under status 200, and both must
    // start the same hold.
    for (const Reply& refusal : {Reply{430, "Votre quota de scrape est dépassé"},
                                 Reply{200, "Votre quota de scrape est dépassé pour aujourd'hui"}}) {
        // A new service for each refusal, so that a hold left from the previous round cannot pass
        // for this one.
        service.emplace();
        server.on(ScraperServer::kLookup, refusal);
        EXPECT_EQ(scrape(), "scrape_unexpected_error");
        // Counts requests of every kind, not just lookups: during the hold even the account must
        // not be asked for.
        const qsizetype asked = server.requests().size();
        EXPECT_EQ(scrape(), "scrape_unexpected_error");
        EXPECT_EQ(server.requests().size(), asked);
        EXPECT_TRUE(library.log().contains("daily request limit"));

        server.answerNormally();
        Clock::advance(std::chrono::hours(25)); // The next midnight in Paris, whatever the hour now.
        EXPECT_EQ(scrape(), "scrape_successful");
    }

    // Signing in again starts afresh, since the quota may be another account's.
    server.on(ScraperServer::kLookup, Reply{430, "Votre quota de scrape est dépassé"});
    EXPECT_EQ(scrape(), "scrape_unexpected_error");
    server.answerNormally();
    EXPECT_TRUE(await(service->signIn(ScraperServer::kUser, ScraperServer::kPassword)));
    EXPECT_EQ(scrape(), "scrape_successful");
}

TEST(ScreenScraperQuota, StartsAgainAtMidnightInParis) {
    // Paris is one hour ahead of UTC in winter and two in summer, so midnight falls at 23:00Z or
    // 22:00Z. At exactly midnight the result is the following one, not the same moment. In the
    // last case it is 00:30 on the day the clocks go forward, which has only 23 hours, so the
    // reset is 22.5 hours away; adding a whole day to the last midnight would miss it by an hour.
    const std::pair<const char*, const char*> cases[] = {{"2026-12-29T10:00:00Z", "2026-12-29T23:00:00Z"},
                                                         {"2026-12-29T23:00:00Z", "2026-12-30T23:00:00Z"},
                                                         {"2026-07-01T21:59:59Z", "2026-07-01T22:00:00Z"},
                                                         {"2026-07-01T22:00:00Z", "2026-07-02T22:00:00Z"},
                                                         {"2026-03-28T23:30:00Z", "2026-03-29T22:00:00Z"}};
    for (const auto& [now, reset] : cases)
        EXPECT_EQ(nextQuotaReset(QDateTime::fromString(now, Qt::ISODate)),
                  QDateTime::fromString(reset, Qt::ISODate))
            << now;
}

TEST_F(ScreenScraper, OnlyAGameThatGotWhatWasAskedForIsFullyScraped) {
    const Row bare{{"noms", QVariantList{QVariantMap{{"region", "ss"}, {"text", "Zephyr"}}}}};
    const struct {
        const char* what;
        std::function<void()> change;
        int fullyScraped;
    } cases[] = {
        {"everything", [] {}, 1},
        {"no synopsis, dates or media", [&] { server.game = QJsonObject::fromVariantMap(bare); }, 0},
        {"no synopsis", [&] { server.game.remove("synopsis"); }, 0},
        {"no video", [&] { server.game["medias"] = QJsonArray{server.offer("box-2D", "us")}; }, 0},
        {"no video, and none asked for",
         [&] {
             server.game["medias"] = QJsonArray{server.offer("box-2D", "us")};
             // The offer is the same as in the case before, so only the list of wanted types turns
             // the result to 1. The loop does not undo this setting, so a case that needs videos
             // must come before it.
             configure(R"(scrape_media_types = '["box2D"]')");
         },
         1},
    };
    const QJsonObject game = server.game;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Values that an answer leaves out are kept from the stored row, and files on disk may
        // count as media already there. Without clearing both, the first, complete case would make
        // the later ones look complete.
        TestLibrary::db().execute("DELETE FROM user_screenscraper_metadata");
        for (const QString& file : mediaFiles())
            QFile::remove(library.userData("media/" + file));
        server.game = game;
        each.change();
        EXPECT_EQ(scrape(), "scrape_successful");
        EXPECT_EQ(intOf(storedMetadata()["is_fully_scraped"]), each.fullyScraped);
    }
}

TEST_F(ScreenScraper, MediaComeFromThePlayersRegionsElseTheWorldElseTheService) {
    // Regions that the player has not ordered follow the player's, so "br" stands for any region unknown.
    configure(R"(region_priority = '["fr"]', scrape_media_types = '["wheel","box2D","ss","fanart"]')");
    // The wheel goes to "wor" over "jp", and the box art to "ss" over "br". For the screenshot the
    // player's region outweighs the kind, so sstitle from "fr" beats ss from "br". The fanart has
    // none of these regions, and the first one offered, "br", is fetched.
    server.game["medias"] = QJsonArray{server.offer("wheel", "jp"),  server.offer("wheel-hd", "wor"),
                                       server.offer("box-2D", "br"), server.offer("box-2D", "ss"),
                                       server.offer("ss", "br"),     server.offer("sstitle", "fr"),
                                       server.offer("fanart", "br"), server.offer("fanart", "au")};
    EXPECT_EQ(scrape(), "scrape_successful");
    QStringList fetched;
    for (const RecordedRequest& request : server.requests("GET /media/*"))
        fetched << request.path;
    EXPECT_THAT(fetched, testing::UnorderedElementsAre("/media/wheel-hd(wor)", "/media/box-2D(ss)",
                                                       "/media/sstitle(fr)", "/media/fanart(br)"));
}

TEST_F(ScreenScraper, ScrapesAGameOnceAtATimeAndOthersInTurn) {
    library.addGame("nes", "Other.nes");
    server.on(ScraperServer::kLookup, Reply{.status = 404, .delivery = Reply::Delivery::held});
    QCoro::Task<ScrapeResult> first = begin();
    ASSERT_TRUE(waitUntil([&] { return lookups() == 1; }));
    QCoro::Task<ScrapeResult> other = begin("Other.nes");
    EXPECT_EQ(await(begin()).message, "scraping_in_progress");
    EXPECT_TRUE(scraping.progressOf("nes", "Zephyr.nes"));
    // Waits 200ms to show that the lookup for Other.nes really is held back while the first is
    // open. The repeated scrape of Zephyr is turned away at once instead of queued.
    EXPECT_FALSE(waitUntil([&] { return lookups() > 1; }, 200ms)) << "The account has one thread";

    // This affects later lookups only: the one being held keeps its 404, which is why the first
    // scrape ends as not found and the other succeeds.
    server.on(ScraperServer::kLookup, server.answer({{"jeu", server.game}}));
    server.release();
    EXPECT_EQ(await(std::move(first)).message, "scrape_game_not_found");
    EXPECT_TRUE(await(std::move(other)).success);
}

TEST_F(ScreenScraper, FindsASystemWithoutAnIdByItsName) {
    TestLibrary::db().execute("UPDATE app_systems SET screenscraper_id = NULL WHERE id = 'nes'");
    // The aliases are one comma-separated text and each must match as a whole. "Super NES"
    // contains NES but is another system, while "Famicom,NES" lists it as an entry of its own.
    const auto list = [&](const char* aliases) {
        const QJsonObject system{{"id", 303},
                                 {"noms", QJsonObject{{"nom_eu", "Console"}, {"noms_commun", aliases}}}};
        server.on("GET /api2/systemesListe.php", server.answer({{"systemes", QJsonArray{system}}}));
    };
    list("Super NES");
    EXPECT_EQ(scrape(), "scrape_system_not_mapped");
    list("Famicom,NES");
    EXPECT_EQ(scrape(), "scrape_successful");
    EXPECT_EQ(server.requests(ScraperServer::kLookup).last().query["systemeid"], "303");
}

TEST_F(ScreenScraper, SignsInAndOut) {
    SqliteService::saveScraperPreferredLanguage("de");
    QCoro::Task<> lateAnswer = service->refreshAccount();
    // Signs out while the account request is still open. The late answer must not bring the
    // account back, or the user would be signed in again without a password.
    service->signOut();
    await(std::move(lateAnswer));
    EXPECT_FALSE(SqliteService::getScraperAccount());
    EXPECT_TRUE(secrets.secrets.isEmpty());
    EXPECT_EQ(scrape(), "scrape_no_credentials");

    EXPECT_FALSE(await(service->signIn("ada", "wrong")));
    EXPECT_FALSE(await(service->hasSavedCredentials()));
    EXPECT_TRUE(await(service->signIn("ada", ScraperServer::kPassword)));
    EXPECT_TRUE(await(service->hasSavedCredentials()));
    // The language was chosen before signing out and has to outlast that, the failed attempt and
    // the new sign-in.
    EXPECT_EQ(SqliteService::getScraperPreferredLanguage(), "de");

    // Without a keyring the password is gone after a restart.
    secrets.secrets.clear();
    EXPECT_FALSE(await(service->hasSavedCredentials()));

    // A wrong password gives false, but a closed service says nothing about the password, so
    // signIn() throws instead. awaitPauses carries the call past any pauses between attempts.
    server.on(ScraperServer::kAccount, Reply{401, "API fermé pour les non membres"});
    EXPECT_THROW(awaitPauses(service->signIn("ada", ScraperServer::kPassword)), Error);
}

TEST_F(ScreenScraper, ClosingDuringADownloadLeavesNoFile) {
    server.on("GET /media/*", Reply{.body = ScraperServer::picture(), .delivery = Reply::Delivery::stalled});
    QCoro::Task<ScrapeResult> scrape = begin();
    // Above 0.2 the scrape has passed the lookup and is among its downloads, which stall and so
    // cannot finish before the reset.
    ASSERT_TRUE(waitUntil([&] { return scraping.progressOf("nes", "Zephyr.nes")->fraction > 0.2; }));
    // Destroys the service under a suspended scrape. The task must still finish, as a failure,
    // rather than leave its caller waiting.
    service.reset();
    EXPECT_FALSE(await(std::move(scrape)).success);
    EXPECT_TRUE(mediaFiles().isEmpty());
}

} // namespace
} // namespace lb::test
