/*
 * Condenses a spectrum into a few bars with falling peaks. `follow` adapts one gain shared by the
 * bands, then moves each bar towards the mean of its bins and lets its peak drop; `sink` fades
 * both until `isAtRest` turns true.
 */
#include "audio/spectrum_bands.h"

#include "audio/spectrum_analyzer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lb {
namespace {

constexpr float kGainRise = 0.3f;
constexpr float kGainFall = 0.005f;
constexpr float kLeastGainReference = 0.1f;
constexpr float kHighestLevel = 0.8f;
constexpr float kNoiseLevel = 0.01f;
constexpr float kRestLevel = 0.002f;
/// In levels per second squared.
constexpr float kGravity = 1.5f;

/// Bands widen towards the treble, as hearing does.
size_t firstBinOf(size_t band) {
    // Band 10 starts at 100 * 256 / 961 = 26, and band 31 gives 256, the end of the last band.
    return band * band * SpectrumAnalyzer::kBins / (SpectrumBands::kCount * SpectrumBands::kCount);
}

float meanOf(std::span<const float> spectrum, size_t band) {
    const size_t first = firstBinOf(band);
    // Band 0 starts and ends at bin 0, so at least one bin is taken to avoid dividing by zero.
    const auto bins = spectrum.subspan(first, std::max<size_t>(firstBinOf(band + 1) - first, 1));
    return std::reduce(bins.begin(), bins.end()) / static_cast<float>(bins.size());
}

} // namespace

void SpectrumBands::follow(std::span<const float> spectrum, float seconds) {
    if (spectrum.size() < SpectrumAnalyzer::kBins)
        return;
    const float loudest = std::max(std::ranges::max(spectrum.first(SpectrumAnalyzer::kBins)), 0.0f);
    // Loud music takes effect fast and quiet music slowly: from 0.5, a loudest bin of 1.5 gives
    // 0.8 at once.
    gainReference = std::lerp(gainReference, loudest, loudest > gainReference ? kGainRise : kGainFall);
    gainReference = std::max(gainReference, kLeastGainReference);

    for (size_t band = 0; band < kCount; ++band) {
        const float trebleLift = 0.8f + 0.6f * static_cast<float>(band) / (kCount - 1);
        const float share = meanOf(spectrum, band) / (gainReference + 0.001f) * trebleLift;
        const float level = std::min(std::pow(std::max(share, 0.0f), 0.75f), kHighestLevel);

        float& bar = barLevels[band];
        bar = level > kNoiseLevel ? std::lerp(bar, level, 0.35f) : 0.92f * bar;

        float& peak = peakLevels[band];
        // The speed builds up while the peak falls: with frames of 0.1 s it drops by 0.015, then
        // 0.03.
        fallSpeeds[band] = bar > peak ? 0 : fallSpeeds[band] + kGravity * seconds;
        peak = bar > peak ? bar : std::clamp(peak - fallSpeeds[band] * seconds, 0.0f, 1.0f);
    }
}

void SpectrumBands::sink() {
    for (size_t band = 0; band < kCount; ++band) {
        barLevels[band] *= 0.9f;
        peakLevels[band] *= 0.95f;
    }
}

bool SpectrumBands::isAtRest() const {
    return std::max(std::ranges::max(barLevels), std::ranges::max(peakLevels)) < kRestLevel;
}

} // namespace lb
