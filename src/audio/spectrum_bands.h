#pragma once

#include <array>
#include <span>

namespace lb {

/// Gathers a spectrum into the visualiser's bars, each with a peak that falls back on it. Levels run from 0
/// to 0.8, lowest band first, and the gain follows the loudness of the music.
class SpectrumBands {
public:
    static constexpr size_t kCount = 31;
    using Levels = std::array<float, kCount>;

    /// One frame of music, `seconds` after the last. A spectrum that is too short changes nothing.
    void follow(std::span<const float> spectrum, float seconds);
    /// One frame of silence.
    void sink();

    [[nodiscard]] const Levels& bars() const { return barLevels; }
    [[nodiscard]] const Levels& peaks() const { return peakLevels; }
    /// Whether everything has sunk too low to be seen moving.
    [[nodiscard]] bool isAtRest() const;

private:
    Levels barLevels{};
    Levels peakLevels{};
    Levels fallSpeeds{};
    float gainReference = 0.5f;
};

} // namespace lb
