/*
 * Lights a single bin of an otherwise silent spectrum and checks which bar answers and how gain
 * and peaks follow.
 */
#include "audio/spectrum_bands.h"

#include "support/test_support.h"

namespace lb::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Each call is one frame of a sixtieth of a second, so 30 frames are half a second.
void feed(SpectrumBands& bands, size_t bin, float magnitude, int frames) {
    std::vector<float> spectrum(256);
    spectrum[bin] = magnitude;
    while (frames-- > 0)
        bands.follow(spectrum, kFrame);
}

TEST(SpectrumBands, TheEndsOfTheSpectrumReachTheOuterBands) {
    for (const auto& [bin, band] : {std::pair<size_t, size_t>{0, 0}, {23, 9}, {255, 30}}) {
        SpectrumBands bands;
        feed(bands, bin, 4, 30);
        EXPECT_EQ(std::ranges::max(bands.bars()), bands.bars()[band]) << bin;
        EXPECT_GT(bands.bars()[band], 0.1f);
        EXPECT_LE(bands.bars()[band], 0.8f);
    }
}

TEST(SpectrumBands, AQuietPassageStaysLowUntilTheGainHasFollowed) {
    SpectrumBands bands;
    feed(bands, 0, 8, 30);
    feed(bands, 0, 0.4f, 15);
    EXPECT_LT(bands.bars()[0], 0.15f);
    EXPECT_GT(bands.peaks()[0], 0.7f);

    // The same 0.4 for 25 more seconds now nearly fills the bar.
    feed(bands, 0, 0.4f, 1500);
    EXPECT_GT(bands.bars()[0], 0.75f);

    const SpectrumBands::Levels before = bands.bars();
    // One bin fewer than the 256 fed before leaves the bars as they were.
    bands.follow(std::vector<float>(255), kFrame);
    EXPECT_EQ(bands.bars(), before);
}

} // namespace
} // namespace lb::test
