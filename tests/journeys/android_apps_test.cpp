/*
 * Drives the grid of Android apps by keys and clicks, over rows that open() inserts straight into
 * user_roms. A TestChannel declared in a test answers the page's requests for icons and launches
 * while it is in scope, and keeps a record of both. The tests declare it before open(), because
 * the page asks for icons as it loads. Without one, the apps show robots and Return starts
 * nothing.
 */
#include "support/journey/library_journey.h"

#include "base/error.h"
#include "data/system_catalogue.h"
#include "library/android_service.h"
#include "ui/screens/android_apps/android_apps_grid.h"

#include <QBuffer>

namespace lb::test {
namespace {

/// Reports a failure for every package whose name ends in "3".
struct TestChannel : AppsChannel {
    // Records the name before the check, so a launch that throws is still listed, as app3 is
    // below.
    bool launchPackage(const QString& packageName) override {
        launched.append(packageName);
        failForSome(packageName);
        return true;
    }

    std::optional<QByteArray> getAppIcon(const QString& packageName) override {
        ++iconRequests;
        failForSome(packageName);
        QImage icon(48, 48, QImage::Format_RGB32);
        // Each request gets its own hue: the first 29, the thirteenth 377 % 360 = 17.
        icon.fill(QColor::fromHsv(iconRequests * 29 % 360, 150, 220));
        QBuffer encoded;
        icon.save(&encoded, "PNG");
        return encoded.data();
    }

    static void failForSome(const QString& packageName) {
        if (packageName.endsWith('3'))
            throw Error("Not installed");
    }

    QStringList launched;
    int iconRequests = 0;
};

class AndroidApps : public LibraryJourney {
protected:
    AndroidAppsGrid& open(int apps) {
        start();
        const SystemModel system = SqliteService::getSystemByFolderName("android");
        Statement insert = library.db().prepare(
            "INSERT INTO user_roms (app_system_id, filename, rom_path) VALUES (?, ?, ?)");
        // Titles are padded to two digits so that alphabetical order is also number order; package
        // names are not, so "App 03" is org.example.app3.
        for (int app = 0; app < apps; ++app)
            insert.run(system.id, QString("App %1").arg(app, 2, 10, QChar('0')),
                       QString("org.example.app%1").arg(app));
        auto* page = Navigator::instance().push(new AndroidAppsGrid(system), Navigator::Presentation::Page);
        journey.waitFor([&] { return !page->property("loading").toBool(); });
        journey.waitForText(QString("%1 ITEMS").arg(apps));
        return *page;
    }
};

TEST_F(AndroidApps, ShowsIconsMovesAndStartsApps) {
    TestChannel channel;
    const AndroidAppsGrid& page = open(22);
    // Both kinds appear because app3 and app13 throw instead of giving an icon.
    journey.waitFor([&] { return journey.item("appIcon") && journey.item("appRobot"); });

    // Ten columns.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Left, 0},  {Qt::Key_Up, 0},     {Qt::Key_Down, 10}, {Qt::Key_Left, 9}, {Qt::Key_Down, 19},
        {Qt::Key_Down, 21}, {Qt::Key_Right, 21}, {Qt::Key_Down, 21}, {Qt::Key_Up, 11},
    };
    // The 22 apps fill rows 0-9, 10-19 and 20-21. Left from 10 steps back to 9, and Down from 19
    // finds no 29 and takes the last app, 21.
    for (const auto& [key, index] : moves) {
        journey.press(key);
        EXPECT_EQ(page.selectedIndex(), index);
    }
    journey.review("android_apps");
    journey.press(Qt::Key_Return);
    // The click selects without starting, so app3 is launched once, by the Return after it.
    journey.click("app_3");
    journey.waitForText("APP 03");
    journey.press(Qt::Key_Return);
    EXPECT_EQ(channel.launched, QStringList({"org.example.app11", "org.example.app3"}));
    // One request per app, the two that failed included: moving about asks for none again.
    EXPECT_EQ(channel.iconRequests, 22);

    journey.press(Qt::Key_Backspace);
    EXPECT_FALSE(journey.screen<AndroidAppsGrid>());
}

TEST_F(AndroidApps, WithoutAChannelShowsRobotsAndStartsNothing) {
    const AndroidAppsGrid& page = open(2);
    journey.waitFor([&] { return journey.item("appRobot") != nullptr; });
    journey.press(Qt::Key_Return);
    EXPECT_TRUE(page.isShown());
}

TEST_F(AndroidApps, WithoutAppsNothingStarts) {
    TestChannel channel;
    open(0);
    EXPECT_TRUE(journey.item("noApps"));
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    EXPECT_THAT(channel.launched, testing::IsEmpty());
}

} // namespace
} // namespace lb::test
