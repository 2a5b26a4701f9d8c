#pragma once

#include "support/journey/journey.h"
#include "support/test_library.h"

namespace lb {
class AppScreen;
}

namespace lb::test {

/// The fixture of a journey that begins on the main screen, with setup done and the games scanned.
///
/// A test writes its games, or leaves that to `start`, changes what it likes in `library`, and starts.
class LibraryJourney : public testing::Test {
protected:
    /// Writes "<system>/<fileName>" into the ROM folder, with a plain picture of each kind when
    /// `withMedia`, and returns its path.
    QString writeGame(const QString& system, const QString& fileName, bool withMedia = true);

    /// Six games with pictures, and "Zephyr.nes" without:
    /// nes: Amber Quest, Brass Comet, Cinder Run; snes: Dune Racer, Echo Tower; gb: Fern Valley.
    void writeSampleGames();

    /// When LANTERNBAY_DEMO_LIBRARY names the output of "tools/make_demo_library.py", takes its games,
    /// media and metadata, for screenshots worth looking at. Otherwise does nothing and gives false.
    bool useDemoLibrary();

    /// Stores the ROM folder and scans it, with the sample games if it is empty. The rows can then be
    /// changed before `start`. The application itself does not scan as it starts.
    void scanLibrary();

    /// Runs `scanLibrary` unless that has been done, and opens the main screen on the systems tab.
    AppScreen& start();

    /// Clicks the tab: "systems", "cloud", "achievements", "scraper" or "settings".
    void openTab(const QString& name);

    /// Starts again as on a system without a keyring, where sign-ins last for the run, on that tab.
    void restartWithoutKeyring(const QString& tab);

    /// Fills in the user name and the secret of the scraper's or the achievements' form, and sends it.
    void signInOnForm(const QString& username, const QString& secret);

    TestLibrary library;
    Journey journey;

private:
    QString metadata;
    bool scanned = false;
};

} // namespace lb::test
