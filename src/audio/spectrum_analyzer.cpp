/*
 * Weights each window with a Hann curve, runs a real FFT over it and blends the magnitudes into
 * the stored ones. That blend carries over between calls, so windows must come in order of time.
 */
#include "audio/spectrum_analyzer.h"

#include <kiss_fftr.h>

#include <cmath>
#include <numbers>

namespace lb {
namespace {

/// How much of the previous spectrum stays in the next.
constexpr float kSmoothing = 0.8f;

} // namespace

SpectrumAnalyzer::SpectrumAnalyzer()
    : transform(kiss_fftr_alloc(kWindowLength, 0, nullptr, nullptr), kiss_fftr_free) {
    for (size_t i = 0; i < kWindowLength; ++i)
        hannWindow[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kWindowLength));
}

const std::vector<float>& SpectrumAnalyzer::update(std::span<const float, kWindowLength> samples) {
    std::array<float, kWindowLength> windowed;
    std::ranges::transform(samples, hannWindow, windowed.begin(), std::multiplies());

    std::array<kiss_fft_cpx, kWindowLength / 2 + 1> bins;
    kiss_fftr(transform.get(), windowed.data(), bins.data());

    for (size_t i = 0; i < kBins; ++i) {
        const float magnitude = std::hypot(bins[i].r, bins[i].i) / std::sqrt(float{kWindowLength});
        // The old value weighs 0.8: starting from 0, a steady magnitude of 10 gives 2, then 3.6.
        magnitudes[i] = std::lerp(magnitude, magnitudes[i], kSmoothing);
    }
    return magnitudes;
}

} // namespace lb
