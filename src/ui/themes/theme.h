#pragma once

#include "base/app_wide.h"
#include "ui/themes/app_palettes.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QSizeF>
#include <QUrl>
#include <QVariantAnimation>

namespace lb {

/// The lengths, colours, fonts, icons and pictures that views draw with.
class Theme : public QObject, public AppWide<Theme> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /// Pixels per design unit; the design size is 640 x 480.
    Q_PROPERTY(qreal u READ u NOTIFY unitsChanged)
    /// Pixels per design unit of text, which also follows the system's text scale.
    Q_PROPERTY(qreal textUnit READ textUnit NOTIFY unitsChanged)
    Q_PROPERTY(qreal windowWidth READ windowWidth NOTIFY unitsChanged)
    /// In pixels: how much of a tab's content lies beneath the header bar.
    Q_PROPERTY(qreal headerHeight READ headerHeight NOTIFY unitsChanged)

    Q_PROPERTY(QString textFont MEMBER textFont CONSTANT)
    /// A line of the text font for each pixel of its size. A fallback font for other scripts would make a
    /// line taller than this, and so a row of a fixed design taller in one language than in another.
    Q_PROPERTY(qreal textLineHeight MEMBER textLineHeight CONSTANT)
    Q_PROPERTY(QString iconFont MEMBER iconFont CONSTANT)

    Q_PROPERTY(bool dark READ dark NOTIFY colorsChanged)
    Q_PROPERTY(bool oled READ oled NOTIFY colorsChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor card READ card NOTIFY colorsChanged)
    Q_PROPERTY(QColor page READ page NOTIFY colorsChanged)
    Q_PROPERTY(QColor batteryLow READ batteryLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor batteryMedium READ batteryMedium NOTIFY colorsChanged)
    Q_PROPERTY(QColor batteryFull READ batteryFull NOTIFY colorsChanged)
    Q_PROPERTY(QColor success READ batteryFull NOTIFY colorsChanged)

    // Derived from the palette, the same way for each.
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)

    // The same in every palette.
    Q_PROPERTY(QColor play READ play CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor darkGreen READ darkGreen CONSTANT)
    Q_PROPERTY(QColor lightGreen READ lightGreen CONSTANT)
    Q_PROPERTY(QColor lightGreenAccent READ lightGreenAccent CONSTANT)
    Q_PROPERTY(QColor redAccent READ redAccent CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    /// Dims the screen behind a dialog.
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)

public:
    /// `systemTextScale` is used within 0.6 to 1.4.
    explicit Theme(qreal systemTextScale);

    static Theme* create(QQmlEngine*, QJSEngine*);

    /// Changes every colour, fading over 200 ms when `animated`.
    void setPalette(const Palette& palette, bool animated);
    [[nodiscard]] const Palette& palette() const { return *target; }

    void setWindowSize(QSizeF size);
    /// Chinese and Japanese share characters that each draws in its own way. To be called before any
    /// text is drawn: Qt keeps a font's fallbacks from then on.
    void chooseFallbackFonts(const QString& language) const;

    [[nodiscard]] qreal u() const;
    [[nodiscard]] qreal textUnit() const { return u() * textScale; }
    [[nodiscard]] qreal windowWidth() const { return windowSize.width(); }
    [[nodiscard]] qreal headerHeight() const { return 46 * u(); }

    [[nodiscard]] bool dark() const { return target->dark; }
    [[nodiscard]] bool oled() const { return target == AppPalettes::find("oled"); }
    [[nodiscard]] QColor primary() const { return shown(&Palette::primary); }
    [[nodiscard]] QColor onPrimary() const { return shown(&Palette::onPrimary); }
    [[nodiscard]] QColor secondary() const { return shown(&Palette::secondary); }
    [[nodiscard]] QColor onSecondary() const { return shown(&Palette::onSecondary); }
    [[nodiscard]] QColor error() const { return shown(&Palette::error); }
    [[nodiscard]] QColor onError() const { return shown(&Palette::onError); }
    [[nodiscard]] QColor tertiary() const { return shown(&Palette::tertiary); }
    [[nodiscard]] QColor surface() const { return shown(&Palette::surface); }
    [[nodiscard]] QColor onSurface() const { return text; }
    [[nodiscard]] QColor outline() const { return shown(&Palette::outline); }
    [[nodiscard]] QColor shadow() const { return shown(&Palette::shadow); }
    [[nodiscard]] QColor background() const { return shown(&Palette::background); }
    [[nodiscard]] QColor onBackground() const { return shown(&Palette::onBackground); }
    [[nodiscard]] QColor card() const { return shown(&Palette::card); }
    [[nodiscard]] QColor page() const { return shown(&Palette::page); }
    [[nodiscard]] QColor batteryLow() const { return shown(&Palette::batteryLow); }
    [[nodiscard]] QColor batteryMedium() const { return shown(&Palette::batteryMedium); }
    [[nodiscard]] QColor batteryFull() const { return shown(&Palette::batteryFull); }

    [[nodiscard]] QColor surfaceContainer() const { return mix(surface(), onSurface(), 0.04); }
    [[nodiscard]] QColor surfaceContainerHigh() const { return mix(surface(), onSurface(), 0.08); }
    [[nodiscard]] QColor surfaceContainerHighest() const { return mix(surface(), onSurface(), 0.12); }
    [[nodiscard]] QColor onSurfaceVariant() const { return quietText; }
    [[nodiscard]] QColor outlineVariant() const { return mix(surface(), onSurface(), 0.2); }
    [[nodiscard]] QColor divider() const { return alpha(onSurface(), 0.12); }
    [[nodiscard]] QColor primaryContainer() const { return mix(surface(), primary(), 0.25); }
    [[nodiscard]] QColor errorContainer() const { return mix(surface(), error(), 0.2); }

    [[nodiscard]] QColor play() const { return QColor::fromRgba(0xFF2ECC71); }
    [[nodiscard]] QColor green() const { return QColor::fromRgba(0xFF4CAF50); }
    [[nodiscard]] QColor darkGreen() const { return QColor::fromRgba(0xFF388E3C); }
    [[nodiscard]] QColor lightGreen() const { return QColor::fromRgba(0xFF8BC34A); }
    [[nodiscard]] QColor lightGreenAccent() const { return QColor::fromRgba(0xFFB2FF59); }
    [[nodiscard]] QColor red() const { return QColor::fromRgba(0xFFF44336); }
    [[nodiscard]] QColor redAccent() const { return QColor::fromRgba(0xFFFF5252); }
    [[nodiscard]] QColor orange() const { return QColor::fromRgba(0xFFFF9800); }
    [[nodiscard]] QColor amber() const { return QColor::fromRgba(0xFFFFC107); }
    [[nodiscard]] QColor blue() const { return QColor::fromRgba(0xFF2196F3); }
    [[nodiscard]] QColor lightBlue() const { return QColor::fromRgba(0xFF03A9F4); }
    [[nodiscard]] QColor grey() const { return QColor::fromRgba(0xFF9E9E9E); }
    [[nodiscard]] QColor scrim() const { return QColor::fromRgba(0x8A000000); }

    /// `color` at the given opacity, 0 to 1.
    Q_INVOKABLE QColor alpha(QColor color, qreal opacity) const;
    /// The colour `amount` of the way from `from` to `to`.
    Q_INVOKABLE QColor mix(const QColor& from, const QColor& to, qreal amount) const;
    /// `preferred` where it can be read on `background`, otherwise black or white.
    Q_INVOKABLE QColor readable(const QColor& preferred, const QColor& background) const;
    /// `color` as that of text: darkened or lightened, where the palette needs it, until it has a contrast
    /// of 4.5 with `background` and with the page. `onSurface` and `onSurfaceVariant` have that already.
    Q_INVOKABLE QColor legible(const QColor& color, const QColor& background) const;
    /// From 1, for colours that are equally light, to 21.
    [[nodiscard]] static qreal contrast(const QColor& first, const QColor& second);
    /// The icon font's character for a name of "tools/icons.txt".
    Q_INVOKABLE QString glyph(const QString& name) const;
    /// A shipped picture, by its path below "assets/images".
    Q_INVOKABLE QUrl image(const QString& name) const;
    /// A fraction as the whole per cent that it has reached: "45%".
    Q_INVOKABLE QString percent(qreal fraction) const;

signals:
    void unitsChanged();
    void colorsChanged();

private:
    [[nodiscard]] QColor shown(QRgb Palette::*role) const;
    void updateColors();

    qreal textScale;
    QSizeF windowSize{640, 480};
    QString textFont;
    qreal textLineHeight = 1;
    QString iconFont;
    QHash<QString, QString> glyphs;
    const Palette* previous = &AppPalettes::all().front();
    const Palette* target = previous;
    QVariantAnimation fade;
    QColor text;
    QColor quietText;
};

} // namespace lb
