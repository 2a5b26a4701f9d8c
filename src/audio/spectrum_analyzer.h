#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

struct kiss_fftr_state;

namespace lb {

/// Turns successive windows of sound into a spectrum that moves smoothly.
class SpectrumAnalyzer {
public:
    static constexpr size_t kWindowLength = 1024;
    /// The lower half of the transform, up to a quarter of the sample rate: music has little to show above
    /// it.
    static constexpr size_t kBins = 256;

    SpectrumAnalyzer();

    /// `kBins` magnitudes, lowest frequency first. A full-scale tone settles at about 8.
    [[nodiscard]] const std::vector<float>& update(std::span<const float, kWindowLength> samples);

private:
    std::unique_ptr<kiss_fftr_state, void (*)(void*)> transform;
    std::array<float, kWindowLength> hannWindow{};
    std::vector<float> magnitudes = std::vector<float>(kBins);
};

} // namespace lb
