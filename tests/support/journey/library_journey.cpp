/*
 * Prepares a library on disk and in the database, then opens the application on it. Games are
 * written first, `scanLibrary` turns them into rows, and `start` runs that scan only if the test
 * has not. A test can therefore alter files before the scan, or rows between the scan and the
 * start. The remaining helpers drive the running application through `journey`.
 */
#include "support/journey/library_journey.h"

#include "base/files.h"
#include "data/user_config.h"
#include "library/sqlite_config_provider.h"
#include "models/media_folder.h"
#include "ui/screens/main/app_screen.h"

#include <QDir>

#include <filesystem>

namespace lb::test {
namespace {

void copyFolder(const QString& from, const QString& to) {
    createFolder(to);
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

} // namespace

QString LibraryJourney::writeGame(const QString& system, const QString& fileName, bool withMedia) {
    const std::tuple<QString, QSize, const char*> pictures[] = {
        {MediaType::kBox2d, {60, 84}, ".png"},
        {MediaType::kScreenshots, {80, 60}, ".png"},
        {MediaType::kWheels, {100, 30}, ".png"},
        {MediaType::kFanarts, {160, 90}, ".jpg"},
    };
    if (withMedia) {
        for (const auto& [type, size, extension] : pictures) {
            const QString folder = library.userData("media/" + system + '/' + type);
            createFolder(folder);
            QImage picture(size, QImage::Format_RGB32);
            // A hue from 0 to 359 taken from the name and the kind. The fixed seed gives the same
            // colour in every run, so that pictures can be compared.
            picture.fill(QColor::fromHsv(static_cast<int>(qHash(fileName + type, 0) % 360), 150, 190));
            // Only the last extension is dropped, so "Game.v1.nes" gets "Game.v1.png".
            EXPECT_TRUE(picture.save(folder + '/' + QFileInfo(fileName).completeBaseName() + extension));
        }
    }
    return library.writeRom(system + '/' + fileName);
}

void LibraryJourney::writeSampleGames() {
    writeGame("nes", "Amber Quest.nes");
    writeGame("nes", "Brass Comet.nes");
    writeGame("nes", "Cinder Run.nes");
    writeGame("nes", "Zephyr.nes", false);
    writeGame("snes", "Dune Racer.sfc");
    writeGame("snes", "Echo Tower.sfc");
    writeGame("gb", "Fern Valley.gb");
}

bool LibraryJourney::useDemoLibrary() {
    const QString demo = qEnvironmentVariable("LANTERNBAY_DEMO_LIBRARY");
    if (demo.isEmpty())
        return false;
    copyFolder(demo + "/roms", library.roms());
    copyFolder(demo + "/user-data/media", library.userData("media"));
    // Kept as text for `scanLibrary`, since the games have no rows yet.
    metadata = readFile(demo + "/metadata.sql");
    return true;
}

void LibraryJourney::scanLibrary() {
    // Games that a test wrote itself are left alone; the samples only fill an empty folder.
    if (QDir(library.roms()).isEmpty())
        writeSampleGames();
    SqliteService::saveUserConfig({{"scan_on_startup", 0}, {"is_fullscreen", 0}});

    SqliteConfigProvider config;
    config.initialize();
    const QCoro::Task<> scan = config.addRomFolder(QDir::cleanPath(library.roms()));
    // The scan is a coroutine, so it is driven here until it is done, and only then is its error
    // message read.
    ASSERT_TRUE(advanceUntil([&] { return scan.isReady(); }));
    ASSERT_EQ(config.errorMessage(), "");

    // Run last, on the rows that the scan has stored.
    if (!metadata.isEmpty())
        library.db().execute(metadata);
    scanned = true;
}

AppScreen& LibraryJourney::start() {
    if (!scanned)
        scanLibrary();
    journey.start();
    return journey.waitForScreen<AppScreen>();
}

void LibraryJourney::openTab(const QString& name) {
    journey.click("tab_" + name);
}

void LibraryJourney::restartWithoutKeyring(const QString& tab) {
    // `secrets` outlives the restart, so the flag is set first and the new run begins with it.
    journey.secrets.forTheRunOnly = true;
    journey.restart();
    openTab(tab);
}

void LibraryJourney::signInOnForm(const QString& username, const QString& secret) {
    journey.click("signInUsername");
    journey.type(username);
    // Return moves on to the secret's field, which is typed into without a click; the second
    // Return sends the form.
    journey.press(Qt::Key_Return);
    journey.type(secret);
    journey.press(Qt::Key_Return);
}

} // namespace lb::test
