/*
 * Writes small GIFs into a sandbox and checks how loading turns their frame delays into a looping
 * timeline, and how it tells an absent file from a broken one.
 */
#include "ui/widgets/gif_animation.h"

#include "base/error.h"
#include "base/files.h"
#include "support/gif_files.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

TEST(GifAnimation, FramesLastAsDeclaredButAtLeast33Milliseconds) {
    const Sandbox sandbox;
    const QString path = sandbox.path("waves.gif");
    writeGif(path, {0, 300, 1});
    const GifAnimation gif = GifAnimation::load(path);

    ASSERT_EQ(gif.frames.size(), 3);
    EXPECT_EQ(gif.frames[1].size(), QSize(250, 250));
    EXPECT_EQ(gif.frames[1].pixelColor(9, 9), QColor(Qt::green));
    // GIF delays count hundredths of a second, so the frames last 33, 3000 and 33 ms: frame 1
    // starts at 33, frame 2 at 3033, and at 3066 the loop begins again.
    const std::pair<Milliseconds, int> moments[] = {
        {32ms, 0}, {33ms, 1}, {3032ms, 1}, {3065ms, 2}, {3066ms, 0}};
    for (const auto& [played, frame] : moments)
        EXPECT_EQ(gif.at(played).frame, frame) << played.count();
    EXPECT_EQ(gif.at(1033ms).untilNext, 2s);
}

TEST(GifAnimation, AMissingFileIsEmptyAndADamagedOneAnError) {
    const Sandbox sandbox;
    const QString path = sandbox.path("waves.gif");
    EXPECT_TRUE(GifAnimation::load(path).frames.isEmpty());
    writeFileAtomically(path, "GIF89a");
    EXPECT_THROW(static_cast<void>(GifAnimation::load(path)), Error);
}

} // namespace
} // namespace lb::test
