#pragma once

#include "audio/spectrum_bands.h"

#include <QMatrix4x4>
#include <QQmlEngine>

namespace lb {

/// What the visualiser's shader draws. A view cannot hand a shader an array, so the levels travel in
/// matrices, sixteen to each, row by row.
class VisualizerLevels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QMatrix4x4 lowBars READ lowBars NOTIFY changed)
    Q_PROPERTY(QMatrix4x4 highBars READ highBars NOTIFY changed)
    Q_PROPERTY(QMatrix4x4 lowPeaks READ lowPeaks NOTIFY changed)
    Q_PROPERTY(QMatrix4x4 highPeaks READ highPeaks NOTIFY changed)
    /// In seconds. It crawls while nothing plays.
    Q_PROPERTY(qreal time MEMBER time NOTIFY changed)
    Q_PROPERTY(bool atRest READ isAtRest NOTIFY changed)

public:
    /// Moves on by one frame, which took `seconds`.
    Q_INVOKABLE void step(qreal seconds, bool playing);

    [[nodiscard]] const SpectrumBands& bands() const { return levels; }
    [[nodiscard]] bool isAtRest() const { return levels.isAtRest(); }
    [[nodiscard]] QMatrix4x4 lowBars() const { return packed(levels.bars(), 0); }
    [[nodiscard]] QMatrix4x4 highBars() const { return packed(levels.bars(), 1); }
    [[nodiscard]] QMatrix4x4 lowPeaks() const { return packed(levels.peaks(), 0); }
    [[nodiscard]] QMatrix4x4 highPeaks() const { return packed(levels.peaks(), 1); }

signals:
    void changed();

private:
    [[nodiscard]] static QMatrix4x4 packed(const SpectrumBands::Levels& values, size_t half);

    SpectrumBands levels;
    qreal time = 0;
};

} // namespace lb
