/*
 * Runs LuxAssetsProvider against a ThemeRepository that stands in for the web server, and checks
 * the list of packs, the preview addresses and what ends up on disk. A test sets replies with
 * server.on, awaits a call on the provider, then reads the recorded requests, the cached files and
 * the log. Packs have to be listed by init before one is applied, which is why applyNeon awaits it
 * first.
 */
#include "base/files.h"
#include "data/user_config.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "platform/build_settings.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "support/theme_repository.h"

#include <QDir>

namespace lb::test {
namespace {

class ThemePacks : public testing::Test, protected TestLibrary {
protected:
    ThemePacks() { startLog(); }

    /// Gives the number of pictures asked for.
    qsizetype applyNeon() {
        // The pattern takes in everything below the pack's folder, its theme.json included.
        const auto pictures = [this] { return server.requests("GET /themes/neon/*").size(); };
        await(packs.init());
        // Taken anew in each call, so that a second apply counts its own requests and not those of
        // the first.
        const qsizetype before = pictures();
        await(packs.downloadAndApplyTheme("neon", {"nes", "snes"}));
        // The one taken off is the request for theme.json, made again at each apply to learn the
        // version. Six requests thus give 5, and a fully cached pack, with its single request,
        // gives 0.
        return pictures() - before - 1;
    }

    // Declared before the provider, so that it is up when the provider is made and outlives it.
    ThemeRepository server;
    LuxAssetsProvider packs;
};

TEST_F(ThemePacks, ListsThePacksOnceWithTheFlagOfTheirMetadata) {
    await(packs.init());
    await(packs.init());
    ASSERT_EQ(packs.themes().size(), 2);
    EXPECT_EQ(packs.themes()[0].previewUrl, server.address("/previews/neon.webp"));
    EXPECT_FALSE(packs.themes()[0].ai);
    EXPECT_TRUE(packs.themes()[1].ai);
    EXPECT_EQ(server.requests("GET /manifest.json").size(), 1);
    EXPECT_EQ(packs.getLogoForSystemSync("nes"), "");
}

TEST_F(ThemePacks, ABrokenManifestLeavesNoPacks) {
    // The second entry is a number and not an object. One such entry discards the whole list, the
    // well-formed first one too.
    server.on("GET /manifest.json", Reply{.body = R"({"themes": [{"folder": "a"}, 3]})"});
    await(packs.init());
    EXPECT_TRUE(packs.themes().isEmpty());
    EXPECT_FALSE(packs.isLoading());
    EXPECT_TRUE(log().contains("Error fetching themes: "));
}

TEST_F(ThemePacks, NamesFromOutsideNeverLeaveThePacksFolder) {
    // The JSON escape in the fourth entry yields ..\x, so a backslash counts as a separator here
    // as well. Four entries are dropped, one for having no folder and three for climbing; the last
    // stays but loses its preview, which is no web address.
    server.on("GET /manifest.json", Reply{.body = R"({"themes": [{"name": "none"}, {"folder": ".."},
        {"folder": "a/../.."}, {"folder": "..\\x"}, {"folder": "ok", "preview": "file:///etc/a.gif"}]})"});
    await(packs.init());
    ASSERT_EQ(packs.themes().size(), 1);
    EXPECT_EQ(packs.previewOf(packs.themes()[0]), "");

    // A neighbour's file is the witness: joined to the themes folder, an empty name or a dot means
    // that folder itself, and two dots the user data above it.
    const QString kept = write("app/user-data/themes/other/theme.json");
    for (const char* folder : {"", "..", "."})
        ThemePackCache{userData("themes"), folder}.clearThemeCache();
    EXPECT_TRUE(QFile::exists(kept));

    // A good picture answers every path, so a file missing below cannot be put down to a failed
    // download.
    server.on("GET /themes/*", Reply{.body = ThemeRepository::picture(Qt::red)});
    await(packs.downloadAndApplyTheme("ok", {"../../../escaped"}));
    // From themes/ok/logos, three steps up lead through ok and themes to the user data, where this
    // file would have landed.
    EXPECT_FALSE(QFile::exists(userData("escaped.webp")));
}

TEST_F(ThemePacks, PreviewAddressesLeadToTheWebpFileItself) {
    BuildSettings::set("code_host_name", "code.example");
    BuildSettings::set("code_host_raw_url", "https://raw.example");
    // A relative path is joined to the server's address, and a picture's extension becomes webp in
    // either case of letters. A blob page moves to the raw host and loses its blob part; a tree
    // page stays on its host, and the query keeps its own .png. Another host's address is left as
    // it is.
    const std::pair<QString, QString> previews[] = {
        {" ", ""},
        {"/images/retro.JPEG", server.address("/images/retro.webp")},
        {"https://code.example/us/art/blob/main/previews/a.PNG",
         "https://raw.example/us/art/main/previews/a.webp"},
        {"https://code.example/us/art/tree/main/a.png?x=1.png",
         "https://code.example/us/art/tree/main/a.webp?x=1.png"},
        {"https://other.example/us/art/blob/main/a.gif", "https://other.example/us/art/blob/main/a.gif"},
        {"see https://code.example/us/art/blob/main/a.png", "https://raw.example/us/art/main/a.webp"},
    };
    for (const auto& [given, address] : previews)
        EXPECT_EQ(packs.previewOf(LuxAssetsTheme::fromJson({{"preview", given}})), address) << given;
}

TEST_F(ThemePacks, DownloadsOnlyWhatIsMissingUntilTheVersionChanges) {
    QList<double> progress;
    QObject::connect(&packs, &ChangeNotifier::changed, [&] {
        // Other notifications arrive too, so a value is taken just while a download runs.
        if (packs.isDownloading())
            progress << packs.downloadProgress();
    });
    EXPECT_EQ(applyNeon(), 5);
    // Progress moves in quarters while five pictures are requested, so a step is not the same as a
    // request.
    EXPECT_THAT(progress, testing::ElementsAre(0, 0.25, 0.5, 0.75, 1));
    EXPECT_EQ(SqliteService::getActiveTheme(), "neon");
    EXPECT_EQ(packs.getBackgroundForSystemSync("snes"), userData("themes/neon/backgrounds/snes.gif"));

    packs.clearTheme();
    EXPECT_EQ(SqliteService::getActiveTheme(), "");
    progress.clear();
    // Clearing the theme forgets which pack is active but keeps its files, hence no picture is
    // fetched and no progress is shown.
    EXPECT_EQ(applyNeon(), 0);
    EXPECT_TRUE(progress.isEmpty());

    // A file that the new version does not bring shows whether the old cache is emptied or merely
    // written over.
    const QString stale = write("app/user-data/themes/neon/logos/withdrawn.webp");
    server.on("GET /themes/neon/theme.json", Reply::json({{"version", 2}}));
    server.on("GET /themes/neon/logos/nes.webp", Reply{.body = ThemeRepository::picture(Qt::red)});
    EXPECT_EQ(applyNeon(), 5);
    EXPECT_EQ(readFile(packs.getLogoForSystemSync("nes")), ThemeRepository::picture(Qt::red));
    EXPECT_FALSE(QFile::exists(stale));
    // The new version has been recorded with the files, or this would download them again.
    EXPECT_EQ(applyNeon(), 0);
}

TEST_F(ThemePacks, ABrokenDownloadIsNotCachedAndThePackStillApplies) {
    const QByteArray logo = ThemeRepository::picture(Qt::red);
    server.on("GET /themes/neon/logos/nes.webp", Reply{.body = logo, .delivery = Reply::Delivery::cut});
    // Arrives whole and with a good status, so just its content shows that it is no picture.
    server.on("GET /themes/neon/logos/snes.webp", Reply{.body = "<html>Sign in to this network</html>"});
    applyNeon();
    EXPECT_EQ(packs.activeThemeFolder(), "neon");
    // Hidden files are listed too, so that a half-written temporary file would be noticed.
    EXPECT_EQ(QDir(userData("themes/neon/logos")).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(log().contains("Error caching asset " + server.address("/themes/neon/logos/nes.webp")));

    server.on("GET /themes/neon/logos/*", Reply{.body = logo});
    // Just the two logos are asked for again; the other pictures were cached although these
    // failed.
    EXPECT_EQ(applyNeon(), 2);
    EXPECT_EQ(readFile(packs.getLogoForSystemSync("nes")), logo);
}

} // namespace
} // namespace lb::test
