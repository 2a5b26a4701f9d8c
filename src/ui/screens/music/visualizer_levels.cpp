/*
 * Moves the band levels and the shader's clock on by one frame, and packs the levels into
 * matrices.
 */
#include "ui/screens/music/visualizer_levels.h"

#include "audio/music_player_service.h"

namespace lb {
namespace {

constexpr qreal kPausedSpeed = 0.05;

} // namespace

void VisualizerLevels::step(qreal seconds, bool playing) {
    if (playing)
        levels.follow(MusicPlayerService::instance().getAudioData(), static_cast<float>(seconds));
    else
        levels.sink();
    // While paused, a frame of 0.02 s adds only 0.001 s.
    time += seconds * (playing ? 1 : kPausedSpeed);
    emit changed();
}

QMatrix4x4 VisualizerLevels::packed(const SpectrumBands::Levels& values, size_t half) {
    // Zeros fill the places past the last level. Half 1 starts at element 16 of the 32.
    std::array<float, 32> padded{};
    std::ranges::copy(values, padded.begin());
    return QMatrix4x4(&padded.at(16 * half));
}

} // namespace lb
