#include "ui/widgets/smooth_scaling.h"

#include "platform/free_memory.h"

#include <QColorSpace>

#if defined(__x86_64__) || defined(__i386__)
#define LB_SMOOTH_SCALING_OWN 1
#include <smmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace lb {

#ifdef LB_SMOOTH_SCALING_OWN
namespace {

/// A pixel's weights along one axis add up to this.
constexpr int kWhole = 1 << 14;

/// Along one axis, the pixels of the picture that each scaled pixel mixes, each by its weight: Qt's box
/// filter with its fixed-point steps, the first pixel by the part of it that the scaled pixel covers, the
/// next ones whole, and the last one by what is left of `kWhole`. Every scaled pixel has `taps` pixels
/// from its first, an even number, those past its own weighing nothing.
struct Filters {
    int taps = 0;
    std::vector<int> first;
    std::vector<int> weights;
};

std::optional<Filters> filtersAlong(int source, int scaled) {
    const qint64 step = (qint64(source) << 16) / scaled;
    const int whole = ((scaled << 14) + source - 1) / source;
    Filters filters;
    // The most that any pixel takes, the first and the last in part.
    filters.taps = (kWhole + whole - 1) / whole + 1;
    filters.taps += filters.taps % 2;
    filters.weights.assign(static_cast<size_t>(scaled) * static_cast<size_t>(filters.taps), 0);
    qint64 at = 0;
    for (int pixel = 0; pixel < scaled; ++pixel, at += step) {
        const auto first = static_cast<int>(at >> 16);
        int* weights =
            filters.weights.data() + static_cast<size_t>(pixel) * static_cast<size_t>(filters.taps);
        int taps = 0;
        weights[taps++] = static_cast<int>(((0x10000 - (at & 0xffff)) * whole) >> 16);
        int rest = kWhole - weights[0];
        for (; rest > whole && taps + 1 < filters.taps; rest -= whole)
            weights[taps++] = whole;
        weights[taps++] = rest;
        // Qt's filter would read past the picture's last pixel.
        if (rest > whole || first + taps > source)
            return std::nullopt;
        filters.first.push_back(first);
    }
    return filters;
}

/// A row of the picture mixed along x: four 32-bit values for each scaled pixel, its channels, their sum
/// shifted down by four bits as Qt's filter shifts it before it mixes rows. The row is read `taps` pixels
/// from each scaled pixel's first: past its end, it must hold pixels that weigh nothing. `Twos`, where
/// not 0, is `taps / 2`, known to the compiler.
template <int Twos>
__attribute__((target("sse4.1"))) void mixAcross(const quint32* row, const Filters& across, int count,
                                                 const qint32* pairs, qint32* into) {
    // Two pixels' channels side by side in 16 bits each, to be multiplied and added at once.
    const __m128i paired = _mm_setr_epi8(0, -1, 4, -1, 1, -1, 5, -1, 2, -1, 6, -1, 3, -1, 7, -1);
    const int twos = Twos > 0 ? Twos : across.taps / 2;
    for (int scaled = 0; scaled < count; ++scaled) {
        const quint32* from = row + across.first[static_cast<size_t>(scaled)];
        __m128i sum = _mm_setzero_si128();
        for (int two = 0; two < twos; ++two, from += 2, pairs += 4) {
            const __m128i pixels =
                _mm_shuffle_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)), paired);
            const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
            sum = _mm_add_epi32(sum, _mm_madd_epi16(pixels, weights));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + 4 * scaled), _mm_srli_epi32(sum, 4));
    }
}

/// One pixel's four channels, its rows mixed down: each weight four times over.
__attribute__((target("sse4.1"))) __m128i mixDown(const qint32* const* rows, const qint32* weights, int taps,
                                                  size_t at) {
    // Less than 2^32 however many rows are added, as the weights add up to `kWhole`.
    __m128i sum = _mm_setzero_si128();
    for (int tap = 0; tap < taps; ++tap, weights += 4) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[tap] + at));
        sum = _mm_add_epi32(
            sum, _mm_mullo_epi32(value, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights))));
    }
    return _mm_srli_epi32(sum, 24);
}

__attribute__((target("sse4.1"))) void scaleDown(const QImage& picture, const Filters& across,
                                                 const Filters& down, QImage& result) {
    const int width = result.width();
    const auto values = static_cast<size_t>(4 * width);
    // Each pair of weights along x twice in 16 bits, four times over.
    std::vector<qint32> pairs(across.weights.size() * 2);
    for (size_t two = 0; two < across.weights.size() / 2; ++two)
        std::fill_n(pairs.begin() + static_cast<qsizetype>(4 * two), 4,
                    across.weights[2 * two] | across.weights[2 * two + 1] << 16);
    // A row of the picture with pixels that weigh nothing after it, for the filters at its end.
    std::vector<quint32> padded(static_cast<size_t>(picture.width() + across.taps), 0);
    // The rows mixed along x that a scaled row takes, each kept while a later one may take it too: the
    // scaled rows take them downwards, never more than `down.taps` at once.
    std::vector<qint32> mixed(values * static_cast<size_t>(down.taps));
    std::vector<int> mixedRow(static_cast<size_t>(down.taps), -1);
    std::vector<const qint32*> rows(static_cast<size_t>(down.taps));
    std::vector<qint32> weights(4 * static_cast<size_t>(down.taps));
    const __m128i opaque = _mm_set1_epi32(result.format() == QImage::Format_RGB32 ? int(0xff000000) : 0);
    for (int y = 0; y < result.height(); ++y) {
        int taps = 0;
        for (int tap = 0; tap < down.taps; ++tap) {
            const int weight = down.weights[static_cast<size_t>(y * down.taps + tap)];
            if (weight == 0)
                continue;
            const int row = down.first[static_cast<size_t>(y)] + tap;
            const auto slot = static_cast<size_t>(row % down.taps);
            qint32* into = mixed.data() + slot * values;
            if (mixedRow[slot] != row) {
                std::memcpy(padded.data(), picture.constScanLine(row),
                            4 * static_cast<size_t>(picture.width()));
                // Pictures shrunk by less than half, as the covers decoded at the nearest eighth above the
                // size shown, take three pixels at most along x.
                (across.taps == 4 ? mixAcross<2> : mixAcross<0>)(padded.data(), across, width, pairs.data(),
                                                                 into);
                mixedRow[slot] = row;
            }
            std::fill_n(weights.begin() + 4 * taps, 4, weight);
            rows[static_cast<size_t>(taps++)] = into;
        }
        auto* line = reinterpret_cast<quint32*>(result.scanLine(y));
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const auto at = static_cast<size_t>(4 * x);
            const __m128i low = _mm_packus_epi32(mixDown(rows.data(), weights.data(), taps, at),
                                                 mixDown(rows.data(), weights.data(), taps, at + 4));
            const __m128i high = _mm_packus_epi32(mixDown(rows.data(), weights.data(), taps, at + 8),
                                                  mixDown(rows.data(), weights.data(), taps, at + 12));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x),
                             _mm_or_si128(_mm_packus_epi16(low, high), opaque));
        }
        for (; x < width; ++x) {
            const __m128i words = _mm_packus_epi32(
                mixDown(rows.data(), weights.data(), taps, static_cast<size_t>(4 * x)), _mm_setzero_si128());
            line[x] =
                static_cast<quint32>(_mm_cvtsi128_si32(_mm_or_si128(_mm_packus_epi16(words, words), opaque)));
        }
    }
}

} // namespace

QImage smoothlyScaled(const QImage& picture, QSize size) {
    const QImage::Format format = picture.format();
    const auto byQt = [&] { return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); };
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        size.width() < 1 || size.height() < 1 || size.width() >= picture.width() ||
        size.height() >= picture.height() || size.width() >= (1 << 16) || size.height() >= (1 << 16) ||
        !__builtin_cpu_supports("sse4.1"))
        return byQt();
    const std::optional<Filters> across = filtersAlong(picture.width(), size.width());
    const std::optional<Filters> down = filtersAlong(picture.height(), size.height());
    if (!across || !down)
        return byQt();
    QImage result(size, format);
    if (result.isNull())
        return {};
    fillPagesAtOnce(result.bits(), static_cast<size_t>(result.sizeInBytes()));
    scaleDown(picture, *across, *down, result);
    // What else Qt's scaling hands on.
    result.setDotsPerMeterX(picture.dotsPerMeterX());
    result.setDotsPerMeterY(picture.dotsPerMeterY());
    result.setOffset(picture.offset());
    result.setDevicePixelRatio(picture.devicePixelRatio());
    result.setColorSpace(picture.colorSpace());
    for (const QString& key : picture.textKeys())
        result.setText(key, picture.text(key));
    return result;
}

#else

// Elsewhere Qt's scaling, threads and all.
QImage smoothlyScaled(const QImage& picture, QSize size) {
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

#endif

} // namespace lb
