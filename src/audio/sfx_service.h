#pragma once

#include "base/app_wide.h"
#include "base/clock.h"

#include <QHash>

#include <optional>

namespace lb {

/// Plays the short interface sounds through the `AudioEngine`. Nobody waits for a sound, and no failure
/// reaches a caller.
class SfxService : public QObject, public AppWide<SfxService> {
    Q_OBJECT

public:
    /// Opens the engine and loads the sounds. Does nothing while under way or once it has succeeded.
    /// The first sound asked for calls it too.
    void init();
    [[nodiscard]] bool isInitialized() const { return state == State::ready; }

    /// One of three, never the same twice in a row.
    void playNavSound() { request(Sound::nav); }
    void playEnterSound() { request(Sound::enter); }
    void playBackSound() { request(Sound::back); }

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled; }

signals:
    /// The engine has taken this asset, as "sounds/enter.wav".
    void played(const QString& asset);

private:
    enum class Sound { nav, enter, back };
    enum class State { uninitialized, initializing, ready };

    QCoro::Task<> load();
    void request(Sound sound);
    [[nodiscard]] bool debounce();
    [[nodiscard]] int pickRandomNavIndex();
    void play(Sound sound);
    void playAsset(const QString& asset);

    QHash<QString, int> loadedSounds;
    State state = State::uninitialized;
    /// The newest request made during initialisation; older ones would only sound as one loud click with it.
    std::optional<Sound> waitingSound;
    int lastNavIndex = -1;
    std::optional<Milliseconds> lastSoundAt;
    bool enabled = true;
};

} // namespace lb
