/*
 * Tables of inputs and expected texts for the formatting helpers: play time, descriptions, clock
 * times, stored dates, byte sizes and percentages, and the test for GIF paths. The cases sit at
 * the edges where a unit or a form changes.
 */
#include "base/byte_size.h"
#include "base/game_utils.h"
#include "base/image_utils.h"
#include "base/percent.h"
#include "base/time_format.h"
#include "support/test_support.h"

namespace lb::test {

TEST(TextFormat, PlayTimeShowsOnlyItsLargestUnit) {
    // Smaller units are cut off, not rounded: 7199 seconds is one short of two hours and shows
    // "1h". Hours are the largest unit, and a negative time counts as zero.
    const std::pair<int, QString> cases[] = {{-5, "0s"},    {0, "0s"},    {59, "59s"},   {60, "1m"},
                                             {3599, "59m"}, {7199, "1h"}, {86400, "24h"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GameUtils::formatPlayTime(seconds), text);

    const PlayTimeLabels labels{"hour", "hours", "minute", "minutes", "second", "seconds"};
    const std::pair<int, QString> inWords[] = {{0, "0 seconds"},   {1, "1 second"},  {60, "1 minute"},
                                               {120, "2 minutes"}, {3600, "1 hour"}, {7200, "2 hours"}};
    for (const auto& [seconds, text] : inWords)
        EXPECT_EQ(GameUtils::formatPlayTime(seconds, labels), text);
}

TEST(TextFormat, DescriptionsLoseEntitiesAndLineBreakTags) {
    // Entities are decoded before tags are replaced, so "&lt;br/&gt;" becomes a line break.
    // "&amp;lt;" is decoded twice, to "&lt;" and then to "<".
    EXPECT_EQ(GameUtils::cleanupDescription("A &amp; B&lt;br/&gt;&amp;lt;<br >&#39;&quot;"), "A & B\n<\n'\"");
    // Upper-case tags, other tags and entities such as "&copy;" stay as they are.
    EXPECT_EQ(GameUtils::cleanupDescription("<BR><b>&copy;"), "<BR><b>&copy;");
}

TEST(TextFormat, ClockInBothForms) {
    const std::tuple<QTime, QString, QString> cases[] = {{{0, 0}, "0:00", "12:00 AM"},
                                                         {{9, 5}, "9:05", "9:05 AM"},
                                                         {{12, 30}, "12:30", "12:30 PM"},
                                                         {{23, 59}, "23:59", "11:59 PM"}};
    for (const auto& [time, plain, twelveHour] : cases) {
        EXPECT_EQ(formatClockTime(QDateTime({2026, 1, 2}, time), false), plain);
        EXPECT_EQ(formatClockTime(QDateTime({2026, 1, 2}, time), true), twelveHour);
    }
}

TEST(TextFormat, StoredTimesAreReadInEveryFormTheyWereWritten) {
    // Digits beyond milliseconds are cut. A time with an offset is turned into UTC, 10:20 at
    // +02:00 being 08:20Z, while one without stays without. Unreadable text gives an empty string.
    const std::pair<QString, QString> cases[] = {
        {"2026-03-05T10:20:30.123", "2026-03-05T10:20:30.123"},
        {"2026-03-05T10:20:30.123456", "2026-03-05T10:20:30.123"},
        {"2026-03-05 10:20:30", "2026-03-05T10:20:30.000"},
        {"2026-03-05", "2026-03-05T00:00:00.000"},
        {"2026-03-05T10:20:30+02:00", "2026-03-05T08:20:30.000Z"},
        {"yesterday", ""},
    };
    for (const auto& [stored, read] : cases)
        EXPECT_EQ(toIso8601(parseIso8601(stored)), read);
}

TEST(TextFormat, ByteSizes) {
    // The unit is chosen before rounding, so one byte below a mebibyte shows "1024.0 KB". GB is
    // the largest unit.
    const std::pair<qint64, QString> cases[] = {
        {-1, "-1 B"},          {1023, "1023 B"},          {1536, "1.5 KB"},        {1'048'575, "1024.0 KB"},
        {1'048'576, "1.0 MB"}, {1'073'741'824, "1.0 GB"}, {5LL << 40, "5120.0 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(formatBytes(bytes), text);
}

TEST(TextFormat, PercentIsTheWholeOneReached) {
    // 29 of 100 is 0.28999... in floating point; 45.6 % has reached 45.
    const std::pair<double, QString> cases[] = {
        {0, "0%"}, {29.0 / 100, "29%"}, {0.456, "45%"}, {0.95 * 57 / 57, "95%"}, {0.999, "99%"}, {1, "100%"}};
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ(percentText(fraction), text) << fraction;
}

TEST(ImageUtils, GifIsToldByTheLastSegmentsExtension) {
    for (const char* path : {R"(C:\media\intro.GIF)", "a/b.gif", "a/b.gif/"})
        EXPECT_TRUE(ImageUtils::isGif(path)) << path;
    // A name that is nothing but ".gif" has no extension.
    for (const char* path : {"a/b.gif.png", "a/.gif", R"(a\.gif)", "/", ""})
        EXPECT_FALSE(ImageUtils::isGif(path)) << path;
}

} // namespace lb::test
