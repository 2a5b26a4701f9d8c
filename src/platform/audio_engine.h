#pragma once

#include "base/app_wide.h"
#include "base/clock.h"
#include "base/error.h"

#include <QFuture>

#include <memory>
#include <span>

namespace lb {

/// A failure of the sound device, or a file that the engine cannot decode.
class AudioEngineError : public Error {
public:
    using Error::Error;
};

/// The sound device: any number of short sounds over one music track. Failures throw `AudioEngineError`.
class AudioEngine : public QObject, public AppWide<AudioEngine> {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr const char* kName = "SDL2_mixer";

    AudioEngine();
    ~AudioEngine() override;

    /// Opens the device on a worker, as a sound server can be slow to answer. After a failure, the next call
    /// tries again.
    QCoro::Task<> init();
    [[nodiscard]] bool isInitialized() const;

    /// Decodes a whole file into memory, and gives the number to play it by.
    [[nodiscard]] int loadSound(const QString& path);
    void playSound(int sound, double volume);

    /// Opens a file for streaming, in place of the previous track.
    void loadMusic(const QString& path);
    void playMusic(double volume);
    void unloadMusic();

    /// Whether a track is loaded, be it playing, paused or over. Without one the calls below do nothing and
    /// give zero.
    [[nodiscard]] bool hasMusic() const;
    [[nodiscard]] bool hasMusicEnded() const;
    void setMusicPaused(bool paused);
    void setMusicVolume(double volume);
    [[nodiscard]] double musicVolume() const;
    void seekMusic(Milliseconds position);
    [[nodiscard]] Milliseconds musicPosition() const;
    [[nodiscard]] Milliseconds musicLength() const;

    /// Fills `mono` with the newest output, oldest first, from -1 to 1. Silence while no track is loaded.
    void readRecentSamples(std::span<float> mono) const;

private:
    struct State;

    void requireDevice() const;

    /// Yields why the device did not open, or an empty text.
    QFuture<QString> opening;
    std::unique_ptr<State> state;
};

} // namespace lb
