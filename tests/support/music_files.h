#pragma once

#include "base/clock.h"
#include "models/game_model.h"

namespace lb::test {

struct ToneFile {
    Milliseconds length = 60s;
    int frequency = 1000;
    QString title;
    QString artist;
    QString album;
    /// A PNG picture to embed, in any format but WAV.
    QByteArray cover;
};

/// Encodes a steady tone with ffmpeg, in the format that the path's extension names, and gives it as a track.
GameModel writeTone(const QString& path, const ToneFile& tone = {});

/// A track for a path, whatever is there.
[[nodiscard]] GameModel trackAt(const QString& path);

/// A small PNG picture for `ToneFile::cover`.
[[nodiscard]] QByteArray sampleCover();

} // namespace lb::test
