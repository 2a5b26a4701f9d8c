/*
 * Turns a palette, the window size and the text scale into the values that views draw with. A
 * palette change moves two pointers, and the fade's progress mixes between them. Each step of the
 * fade works out the two cached text colours again and emits `colorsChanged`, while the other
 * palette colours are mixed afresh at each read. Lengths follow the window through `unitsChanged`
 * instead.
 */
#include "ui/themes/theme.h"

#include "base/percent.h"
#include "platform/assets.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace lb {
namespace {

constexpr QSizeF kDesignSize{640, 480};
constexpr qreal kLeastScaledHeight = 700;

// A font that cannot be loaded has no families, and `value(0)` then gives an empty name instead of
// reading past the end.
QString loadFont(const QString& file) {
    // No text is laid out yet. Told of a new font, a window would lay out all of its first frame twice.
    const QSignalBlocker unannounced(qGuiApp);
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(Assets::path(file)))
        .value(0);
}

QHash<QString, QString> loadGlyphs() {
    QHash<QString, QString> glyphs;
    const QJsonObject codePoints = QJsonDocument::fromJson(Assets::read("fonts/icons.json")).object();
    for (auto icon = codePoints.begin(); icon != codePoints.end(); ++icon)
        glyphs.insert(icon.key(), QChar(icon.value().toInt()));
    return glyphs;
}

// Approximates sRGB decoding with a power of 2.2. Alpha plays no part, so a translucent colour
// counts as if it were opaque.
qreal luminance(const QColor& color) {
    return 0.2126 * std::pow(color.redF(), 2.2) + 0.7152 * std::pow(color.greenF(), 2.2) +
           0.0722 * std::pow(color.blueF(), 2.2);
}

} // namespace

Theme::Theme(qreal systemTextScale)
    : textScale(std::clamp(systemTextScale, 0.6, 1.4)), textFont(loadFont("fonts/Anta-Regular.ttf")),
      iconFont(loadFont("fonts/MaterialSymbolsRounded.ttf")), glyphs(loadGlyphs()) {
    // Measured at a large size and divided, so that rounding in the font's metrics hardly shows in
    // the ratio.
    constexpr int kMeasuredSize = 100;
    QFont measured(textFont);
    measured.setPixelSize(kMeasuredSize);
    textLineHeight = QFontMetricsF(measured).height() / kMeasuredSize;
    fade.setStartValue(0.0);
    fade.setEndValue(1.0);
    fade.setDuration(200);
    connect(&fade, &QVariantAnimation::valueChanged, this, &Theme::updateColors);
    // Fills the cached text colours, which are invalid until then.
    updateColors();
}

// Without C++ ownership the QML engine would take the object for its own and delete it.
Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

// Palettes are compared and kept by address, so `palette` must outlive its use here.
void Theme::setPalette(const Palette& palette, bool animated) {
    if (&palette == target)
        return;
    fade.stop();
    // Without a fade both pointers are the same, so whatever value the stopped animation holds
    // makes no difference.
    previous = animated ? target : &palette;
    target = &palette;
    if (animated)
        fade.start();
    updateColors();
}

// The order matters: `quietText` is mixed from the new `text`, and is checked again because moving
// towards the surface lowers its contrast.
void Theme::updateColors() {
    text = legible(shown(&Palette::onSurface), surface());
    quietText = legible(mix(text, surface(), 0.25), surface());
    emit colorsChanged();
}

void Theme::chooseFallbackFonts(const QString& language) const {
    const QString region = language == "zh" ? "SC" : language == "zh_Hant" ? "TC" : "JP";
    // Inserting adds to the list already there, so an earlier region's font would otherwise stay
    // in front.
    QFont::removeSubstitutions(textFont);
    QFont::insertSubstitutions(textFont, {"Noto Sans", "Noto Sans CJK " + region});
}

void Theme::setWindowSize(QSizeF size) {
    // A size without width or height is ignored, and the last usable units stay.
    if (size.isEmpty() || size == windowSize)
        return;
    windowSize = size;
    emit unitsChanged();
}

// The tighter side decides, but a low window counts as 700 high: 1280 x 600 gives min(2, 700 /
// 480), about 1.46.
qreal Theme::u() const {
    return std::min(windowSize.width() / kDesignSize.width(),
                    std::max(windowSize.height(), kLeastScaledHeight) / kDesignSize.height());
}

QColor Theme::alpha(QColor color, qreal opacity) const {
    color.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QColor Theme::mix(const QColor& from, const QColor& to, qreal amount) const {
    const auto channel = [&](int (QColor::*read)() const) {
        return qRound((from.*read)() + ((to.*read)() - (from.*read)()) * std::clamp(amount, 0.0, 1.0));
    };
    return {channel(&QColor::red), channel(&QColor::green), channel(&QColor::blue), channel(&QColor::alpha)};
}

QColor Theme::readable(const QColor& preferred, const QColor& background) const {
    constexpr qreal kLeastContrast = 3;
    if (contrast(preferred, background) >= kLeastContrast)
        return preferred;
    // At a luminance of 0.3 white has just the least contrast, 1.05 / 0.35 = 3; on anything
    // lighter it would fall short.
    return luminance(background) > 0.3 ? Qt::black : Qt::white;
}

// Goes towards white or black by 5% a step and stops at the first shade that passes, so the
// palette's hue is kept as far as possible. The extreme itself is returned untested.
QColor Theme::legible(const QColor& color, const QColor& background) const {
    constexpr qreal kTextContrast = 4.5;
    constexpr int kSteps = 20;
    const QColor extreme = dark() ? Qt::white : Qt::black;
    for (int step = 0; step < kSteps; ++step) {
        const QColor shade = mix(alpha(color, 1), extreme, qreal(step) / kSteps);
        if (std::min(contrast(shade, background), contrast(shade, page())) >= kTextContrast)
            return shade;
    }
    return extreme;
}

// Black against white gives 1.05 / 0.05 = 21. Inverting a ratio below 1 makes the order of the
// colours irrelevant.
qreal Theme::contrast(const QColor& first, const QColor& second) {
    const qreal ratio = (luminance(first) + 0.05) / (luminance(second) + 0.05);
    return std::max(ratio, 1 / ratio);
}

QString Theme::glyph(const QString& name) const {
    if (!name.isEmpty() && !glyphs.contains(name))
        qWarning("The icon font has no \"%s\"; add it to tools/icons.txt", qPrintable(name));
    return glyphs.value(name);
}

QString Theme::percent(qreal fraction) const {
    return percentText(fraction);
}

QUrl Theme::image(const QString& name) const {
    return name.isEmpty() ? QUrl() : Assets::url("images/" + name);
}

QColor Theme::shown(QRgb Palette::*role) const {
    return mix(QColor::fromRgba(previous->*role), QColor::fromRgba(target->*role),
               fade.currentValue().toReal());
}

} // namespace lb
