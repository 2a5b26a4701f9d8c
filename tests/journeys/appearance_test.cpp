/*
 * Walks the settings pages for palettes and theme packs, and the system browser that a pack
 * dresses. The palette tests check key movement, names that fit and contrast; the pack tests
 * download from a local ThemeRepository and compare the file each picture shows. Palette, theme
 * and pack live in singletons, so a restart is what shows that a choice was stored.
 */
#include "base/files.h"
#include "data/system_settings.h"
#include "library/sqlite_config_provider.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "support/gif_files.h"
#include "support/journey/settings_journey.h"
#include "support/theme_repository.h"
#include "ui/themes/palette_provider.h"
#include "ui/themes/theme.h"
#include "ui/widgets/confirm_dialog.h"

#include <QQuickWindow>

namespace lb::test {
namespace {

class Appearance : public SettingsJourney {
protected:
    /// Waits until the picture of that name shows that file.
    void waitForPicture(const QString& name, const QString& path) {
        // The item may not exist yet, which counts as not shown. A source alone is not enough,
        // since it can be set before the picture has loaded.
        journey.waitFor([&] {
            const QQuickItem* picture = journey.item(name);
            return picture && picture->property("source") == path && picture->property("ready").toBool();
        });
    }
};

TEST_F(Appearance, TheGridWrapsAtEachWidthAndAChosenPaletteStays) {
    start();
    openPage("palettes");
    struct Move {
        int windowWidth;
        int from;
        Qt::Key key;
        int to;
    };
    // The 17 cards stand in six columns at 1280, five at 1000 and four at 640. Right wraps within
    // its row, so 16 goes to 12, or stays at 16 where it is alone in the row. Left from the first
    // column gives -1. Up and Down wrap within the column and skip a gap: Up from 5 finds no card
    // 17 in the last row and takes 11.
    const Move moves[] = {
        {1280, 5, Qt::Key_Up, 11},    {1280, 11, Qt::Key_Down, 5}, {1280, 16, Qt::Key_Right, 12},
        {1280, 12, Qt::Key_Left, -1}, {1000, 14, Qt::Key_Down, 4}, {1000, 3, Qt::Key_Up, 13},
        {640, 16, Qt::Key_Right, 16}, {640, 3, Qt::Key_Right, 0},  {640, 0, Qt::Key_Up, 16},
        {640, 12, Qt::Key_Down, 16},  {640, 6, Qt::Key_Up, 2},     {640, 4, Qt::Key_Right, 5},
        {1280, 4, Qt::Key_Left, 3},
    };
    // Focus is set afresh for every move, so one wrong step does not spoil the ones after it.
    for (const Move& move : moves) {
        journey.resize({move.windowWidth, 720});
        settings().content()->focusItem(move.from);
        journey.press(move.key);
        EXPECT_EQ(focusedIndex(), move.to) << move.windowWidth << " wide, from " << move.from;
    }

    // The last move left card 3 focused, so Return chooses that one, and inForce_3 must mark it
    // again after the restart.
    journey.press(Qt::Key_Return);
    EXPECT_TRUE(Theme::instance().oled());
    journey.review("settings_palettes");
    journey.restart();
    openPage("palettes");
    journey.waitFor([this] { return journey.item("inForce_3"); });
    journey.click("card_0");
    EXPECT_EQ(PaletteProvider::instance().paletteName(), "system");
}

TEST_F(Appearance, EveryPaletteNameFitsOnItsCardAtEverySize) {
    start();
    openPage("palettes");
    for (const char* inForce : {"solarized_light", "solarized_dark", "system"}) {
        PaletteProvider::instance().setPalette(inForce);
        for (const QSize size : {QSize(640, 480), QSize(1280, 720), QSize(1280, 800), QSize(1920, 1080)}) {
            journey.resize(size);
            // The window takes its new size in its own time, and texts measured earlier would
            // belong to the old layout.
            journey.waitFor([&] { return journey.window().size() == size; });
            EXPECT_EQ(journey.cutTexts(), "") << inForce << ' ' << size.width() << 'x' << size.height();
        }
    }
    PaletteProvider::instance().setPalette("solarized_light");
    // The window is still 1920x1080 here, the last size of the loop above.
    for (const QString language : {"en", "de", "ja"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        journey.review("settings_palettes_long_name_" + language);
    }
}

TEST_F(Appearance, TextStandsOutInEveryPalette) {
    start();
    journey.resize({640, 480});
    focusRow("general", 1);
    Theme& theme = Theme::instance();
    for (const Palette& palette : AppPalettes::all()) {
        // Sets the palette on the theme directly, past PaletteProvider, so no choice is made along
        // the way.
        theme.setPalette(palette, false);
        for (const QColor& text :
             {theme.onSurface(), theme.onSurfaceVariant(), theme.legible(theme.primary(), theme.surface())})
            for (const QColor& ground : {theme.page(), theme.surface()})
                EXPECT_GE(Theme::contrast(text, ground), 4.5) << palette.id;
        // Measures a label as the page really colours it, besides the theme's own values, so a
        // widget that kept an old colour after the switch fails here.
        EXPECT_GE(
            Theme::contrast(journey.waitForItem("Ignore hidden items").property("color").value<QColor>(),
                            theme.surface()),
            4.5)
            << palette.id;
        if (qEnvironmentVariableIsSet("LANTERNBAY_SCREENSHOTS"))
            journey.screenshot(QString("palette_") + palette.id);
    }
}

TEST_F(Appearance, AThemePackDressesTheBrowserExceptWhereTheUserChoseAPicture) {
    ThemeRepository server;
    const QByteArray picture = ThemeRepository::picture(Qt::green);
    // Holding back this one logo keeps the download unfinished until release(), which leaves time
    // to press keys and change pages during it.
    server.on("GET /themes/neon/logos/gb.webp", Reply{.body = picture, .delivery = Reply::Delivery::held});
    scanLibrary();
    const QString ownLogo = library.write("own.webp", picture);
    // The user's logo has the same bytes as the held one, so the check further down has to tell
    // them apart by path.
    SqliteService::setSystemCustomImages("snes", "", ownLogo);
    start();

    focusRow("lux_themes", 0);
    waitForPicture("preview_1", server.address("/previews/neon.webp"));
    journey.waitFor([this] { return library.log().contains("Theme preview failed for \"paper\""); });
    // No pack is active yet, so choosing the first card changes nothing and asks nothing.
    journey.press(PadButton::a);
    EXPECT_FALSE(journey.screen<ConfirmDialog>());
    journey.press(PadButton::right);
    journey.review("settings_themes");
    journey.press(PadButton::a);
    // Leaves the question unanswered, which must not start a download.
    journey.press(PadButton::b);
    EXPECT_FALSE(LuxAssetsProvider::instance().isApplying());

    journey.press(PadButton::a);
    journey.waitForLayer("theme_confirm_dialog");
    journey.review("settings_theme_question");
    journey.press(PadButton::a);
    journey.waitFor([&] { return !server.requests("GET /themes/neon/logos/gb.webp").isEmpty(); });
    journey.waitForText("Downloading theme assets...");
    // While a download runs, choosing a pack must not open a second question.
    journey.press(PadButton::a);
    EXPECT_FALSE(journey.screen<ConfirmDialog>());
    journey.review("settings_theme_download");

    // The browser follows a download that ends after the page was left.
    openTab("systems");
    server.release();
    waitForPicture("cardLogo_nes", library.userData("themes/neon/logos/nes.webp"));
    waitForPicture("cardLogo_snes", ownLogo);
    journey.review("themed_browser");

    // With the server gone, the pictures after the restart can come only from the files in the
    // user data, and taking the pack off must work without a network.
    server.close();
    journey.restart();
    waitForPicture("cardBackground_nes", library.userData("themes/neon/backgrounds/nes.webp"));
    openPage("lux_themes");
    journey.click("None");
    journey.click("confirm");
    journey.waitFor([] { return !LuxAssetsProvider::instance().hasActiveTheme(); });
}

TEST_F(Appearance, APacksAnimatedBackgroundPlays) {
    ThemeRepository server;
    writeGif(library.path("waves.gif"), {20, 20});
    server.on("GET /themes/neon/backgrounds/snes.gif", Reply{.body = readFile(library.path("waves.gif"))});
    start();
    await(LuxAssetsProvider::instance().downloadAndApplyTheme("neon", {"snes"}));

    // Seeing red, then green, then red again shows that the picture changes and also starts over
    // after its last frame.
    for (const QColor color : {Qt::red, Qt::green, Qt::red})
        journey.waitFor([&] {
            const QQuickItem* gif = journey.item("cardGif_snes");
            return gif &&
                   journey.window().grabWindow().pixelColor(gif->mapToScene({20, 20}).toPoint()) == color;
        });
}

} // namespace
} // namespace lb::test
