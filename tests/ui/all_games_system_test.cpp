/*
 * Builds lists of systems by hand, passes them to createAllGamesSystem and compares the entry it
 * returns with the expected one. The first list has no system called "all", so the entry shows the
 * built-in name, icon and colour. The second has one in front, whose name and look must be carried
 * over. Both must give the same game count, since the added system has no games of its own.
 */
#include "i18n/localization_service.h"
#include "i18n/translation.h"
#include "ui/screens/systems/system_list_builder.h"

#include <gtest/gtest.h>

namespace lb::test {
namespace {

SystemModel system(const QString& folderName, int romCount) {
    // The real name is the folder name in capitals, so "ALL" in the result can only have come from
    // the listed system.
    return {
        .id = folderName, .folderName = folderName, .realName = folderName.toUpper(), .romCount = romCount};
}

TEST(AllGamesSystem, CountsEveryListedSystemAndKeepsTheLookOfADetectedAll) {
    const LocalizationService localization;
    const QList<SystemModel> systems{system("nes", 4), system("snes", 2), system("gb", 1)};
    const SystemModel plain = createAllGamesSystem(systems);
    EXPECT_EQ(plain.id, "all");
    EXPECT_EQ(plain.folderName, "all");
    EXPECT_EQ(plain.realName, translate("all_systems"));
    EXPECT_EQ(plain.iconImage, "/images/icons/folder-bulk.png");
    EXPECT_EQ(plain.color, "#ff006a");
    EXPECT_EQ(plain.romCount, 7);
    EXPECT_TRUE(plain.detected);
    EXPECT_FALSE(plain.isVirtual);
    EXPECT_TRUE(plain.recursiveScan && plain.hideExtension && plain.hideParentheses && plain.hideBrackets);
    EXPECT_FALSE(plain.hideLogo || plain.preferFileName);
    EXPECT_TRUE(plain.extensions.isEmpty() && plain.folders.isEmpty());
    // Together with the next line this also fixes that a default LuxSyncConfig has `sync` on.
    EXPECT_EQ(plain.luxsync, LuxSyncConfig{});
    EXPECT_TRUE(plain.luxsync.sync);

    // A detected "all" lends its name and pictures; the count stays the sum of the list.
    SystemModel base = system("all", 0);
    base.iconImage = "/images/systems/all-icon.png";
    base.color = "#123456";
    base.customBackgroundPath = "/pictures/all.gif";
    base.customLogoPath = "/pictures/all.png";
    base.hideLogo = true;
    base.imageVersion = 3;
    const SystemModel themed = createAllGamesSystem(QList{base} + systems);
    EXPECT_EQ(themed.realName, "ALL");
    EXPECT_EQ(themed.iconImage, base.iconImage);
    EXPECT_EQ(themed.color, base.color);
    EXPECT_EQ(themed.customBackgroundPath, base.customBackgroundPath);
    EXPECT_EQ(themed.customLogoPath, base.customLogoPath);
    EXPECT_TRUE(themed.hideLogo);
    EXPECT_EQ(themed.imageVersion, 3);
    EXPECT_EQ(themed.romCount, 7);
}

} // namespace
} // namespace lb::test
