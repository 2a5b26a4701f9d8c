/*
 * Scales a picture onto whole pixels with a linear filter, in two passes of SSE2. The two texels
 * and the weight for each column and row are worked out first; each output row then mixes the two
 * stretched source rows it lies between. Stretched rows keep eight bits of fraction in unsigned
 * 16-bit lanes, so rounding to bytes comes only once, after the vertical mix.
 */
#include "ui/widgets/pixel_resampling.h"

#include "platform/free_memory.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lb {
namespace {

/// Eight bits of fraction, as a renderer keeps a linear filter's weights.
constexpr int kOne = 256;

/// Eight values of 16 bits, two pixels' channels, in a vector's element.
struct Eight {
    __m128i lanes;
};

/// The two texels that a linear filter mixes at a pixel's centre along one axis, and the second's weight.
struct Tap {
    int first = 0;
    int second = 0;
    // From 0 to 256 inclusive: a fraction just under 1 rounds up to 256.
    int weight = 0;
};

/// Along one axis: the pixels from `start`, `count` of them, onto `texels` spread from `from` to `to`.
std::vector<Tap> tapsAlong(int start, int count, qreal from, qreal to, qreal cropStart, qreal cropLength,
                           int texels) {
    std::vector<Tap> taps(static_cast<size_t>(count));
    const int last = texels - 1;
    for (int pixel = 0; pixel < count; ++pixel) {
        // Pixels and texels are both taken at their centres, hence the two halves. With four
        // texels spread from 0 to 2 and no crop, pixel 0 gives fraction 0.25 and texel 0.5: texels
        // 0 and 1, weight 128. `from` and `to` must differ.
        const qreal fraction = cropStart + (start + pixel + 0.5 - from) / (to - from) * cropLength;
        const qreal texel = fraction * texels - 0.5;
        const qreal below = std::floor(texel);
        const int index = static_cast<int>(below);
        // Beyond the picture's edge both indices clamp to the same texel, so the edge colour
        // repeats whatever the weight.
        taps[static_cast<size_t>(pixel)] = {
            std::clamp(index, 0, last),
            std::clamp(index + 1, 0, last),
            static_cast<int>(std::lround((texel - below) * kOne)),
        };
    }
    return taps;
}

} // namespace

// Rounds outwards: 0.4 to 9.2 becomes pixels 0 to 9, ten of them.
QRect pixelsUnder(const QRectF& area) {
    const QPoint corner(static_cast<int>(std::floor(area.left())), static_cast<int>(std::floor(area.top())));
    const QPoint end(static_cast<int>(std::ceil(area.right())), static_cast<int>(std::ceil(area.bottom())));
    return {corner, QSize(end.x() - corner.x(), end.y() - corner.y())};
}

// `placement.area` and `pixels` share one coordinate system, in pixels. Empty input or a failed
// allocation gives a null image.
QImage resampledOnPixels(const QImage& picture, const Placement& placement, QRect pixels) {
    if (picture.isNull() || pixels.isEmpty() || placement.area.isEmpty())
        return {};
    // Both formats hold four bytes a pixel, read below as one int, and premultiplied channels can
    // be mixed independently.
    const QImage source =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRectF& area = placement.area;
    const QRectF& crop = placement.crop;
    const std::vector<Tap> across = tapsAlong(pixels.left(), pixels.width(), area.left(), area.right(),
                                              crop.left(), crop.width(), source.width());
    const std::vector<Tap> down = tapsAlong(pixels.top(), pixels.height(), area.top(), area.bottom(),
                                            crop.top(), crop.height(), source.height());

    // Each row of the picture that is read, stretched along x, with eight bits more than a channel's: four
    // values a pixel, eight at a time.
    const size_t pairs = (across.size() + 1) / 2;
    std::vector<Eight> keepAcross(pairs);
    std::vector<Eight> takeAcross(pairs);
    for (size_t pair = 0; pair < pairs; ++pair) {
        const Tap& left = across[2 * pair];
        // With an odd width the last pixel is paired with itself.
        const Tap& right = across[std::min(2 * pair + 1, across.size() - 1)];
        const auto weights = [](const Tap& low, const Tap& high, bool taken) {
            const auto low16 = static_cast<short>(taken ? low.weight : kOne - low.weight);
            const auto high16 = static_cast<short>(taken ? high.weight : kOne - high.weight);
            return _mm_set_epi16(high16, high16, high16, high16, low16, low16, low16, low16);
        };
        keepAcross[pair].lanes = weights(left, right, false);
        takeAcross[pair].lanes = weights(left, right, true);
    }
    struct Stretched {
        int row = -1;
        std::vector<Eight> values;
    };
    // A tap's two rows are equal or neighbours, so two buffers are enough.
    Stretched kept[2] = {{-1, std::vector<Eight>(pairs)}, {-1, std::vector<Eight>(pairs)}};
    const __m128i zero = _mm_setzero_si128();
    const auto stretched = [&](int row) -> const Eight* {
        for (const Stretched& known : kept)
            if (known.row == row)
                return known.values.data();
        // Rows are read downwards, so the one further up is not read again.
        Stretched& into = kept[0].row < kept[1].row ? kept[0] : kept[1];
        into.row = row;
        const auto* texels = reinterpret_cast<const int*>(source.constScanLine(row));
        for (size_t pair = 0; pair < pairs; ++pair) {
            const Tap& left = across[2 * pair];
            const Tap& right = across[std::min(2 * pair + 1, across.size() - 1)];
            const __m128i first =
                _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(texels[left.first]),
                                                     _mm_cvtsi32_si128(texels[right.first])),
                                  zero);
            const __m128i second =
                _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(texels[left.second]),
                                                     _mm_cvtsi32_si128(texels[right.second])),
                                  zero);
            // The two weights add up to 256, so a sum is at most 255 * 256 = 65280 and fits an
            // unsigned lane.
            into.values[pair].lanes = _mm_add_epi16(_mm_mullo_epi16(first, keepAcross[pair].lanes),
                                                    _mm_mullo_epi16(second, takeAcross[pair].lanes));
        }
        return into.values.data();
    };

    QImage result(pixels.size(), source.format());
    if (result.isNull())
        return {};
    fillPagesAtOnce(result.bits(), static_cast<size_t>(result.sizeInBytes()));
    // Each store writes two pixels, which for an odd width would run past the row's last pixel;
    // the spare one is left behind here.
    std::vector<int> mixed(2 * pairs);
    const __m128i half = _mm_set1_epi16(kOne / 2);
    for (int y = 0; y < result.height(); ++y) {
        const Tap& tap = down[static_cast<size_t>(y)];
        const Eight* upper = stretched(tap.first);
        const Eight* lower = stretched(tap.second);
        // Weights of sixteen bits, for the upper half of each product; one of 1 would not fit.
        const Eight* only = tap.weight == 0 ? upper : tap.weight == kOne ? lower : nullptr;
        // The high half of a product divides by 65536, so weight 64 becomes 16384, a quarter. The
        // casts keep the bits, which the multiplication reads as unsigned.
        const __m128i keep = _mm_set1_epi16(static_cast<short>((kOne - tap.weight) * kOne));
        const __m128i take = _mm_set1_epi16(static_cast<short>(tap.weight * kOne));
        for (size_t pair = 0; pair < pairs; ++pair) {
            const __m128i value = only != nullptr ? only[pair].lanes
                                                  : _mm_add_epi16(_mm_mulhi_epu16(upper[pair].lanes, keep),
                                                                  _mm_mulhi_epu16(lower[pair].lanes, take));
            // Adding a half cannot overflow: 65280 + 128 still fits, and shifts down to 255.
            const __m128i rounded = _mm_srli_epi16(_mm_add_epi16(value, half), 8);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(mixed.data() + 2 * pair),
                             _mm_packus_epi16(rounded, zero));
        }
        std::copy_n(mixed.data(), across.size(), reinterpret_cast<int*>(result.scanLine(y)));
    }
    return result;
}

} // namespace lb
