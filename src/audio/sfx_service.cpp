/*
 * Loads a fixed set of short sounds into the engine and plays them by asset name. A request must
 * pass the enabled flag and the debounce; until loading is done it is only remembered, and it sets
 * the loading off if need be. If the engine cannot be opened, the state returns to uninitialized,
 * so a later request tries again. A single sound that fails to load does not keep the others from
 * playing.
 */
#include "audio/sfx_service.h"

#include "base/logger_service.h"
#include "platform/assets.h"
#include "platform/audio_engine.h"

#include <QRandomGenerator>

#include <array>

namespace lb {
namespace {

constexpr std::array kNavSounds{"sounds/nav1.wav", "sounds/nav2.wav", "sounds/nav3.wav"};
constexpr auto kEnterSound = "sounds/enter.wav";
constexpr auto kBackSound = "sounds/back.wav";
constexpr std::array kAllSounds{kNavSounds[0], kNavSounds[1], kNavSounds[2], kEnterSound, kBackSound};

constexpr double kVolume = 0.75;
constexpr auto kDebounce = 60ms;
constexpr auto kRetryDelay = 200ms;

QString logName(const QString& asset) {
    return "assets/" + asset;
}

// `isLastAttempt` changes only the log text; the second try is made by `load`.
std::optional<int> tryToLoad(const QString& asset, bool isLastAttempt) {
    try {
        const int sound = AudioEngine::instance().loadSound(Assets::path(asset));
        LoggerService::d("[SfxService] Loaded: " + logName(asset));
        return sound;
    } catch (const std::exception& error) {
        if (isLastAttempt)
            LoggerService::w("[SfxService] Could not load " + logName(asset) + ": " + errorText(error));
        else
            LoggerService::w("[SfxService] Retrying load for " + logName(asset) + " (1/2)...");
        return std::nullopt;
    }
}

} // namespace

void SfxService::init() {
    if (state == State::uninitialized)
        load();
}

QCoro::Task<> SfxService::load() {
    const QPointer alive(this);
    // Set before the first co_await, so that a second `init` during loading does nothing.
    state = State::initializing;
    LoggerService::i("[SfxService] Initializing...");
    try {
        co_await AudioEngine::instance().init();
    } catch (const std::exception& error) {
        if (alive) {
            LoggerService::e("[SfxService] Init error: " + errorText(error));
            state = State::uninitialized;
            // Played after a later, successful attempt, this sound would come long after its key
            // press.
            waitingSound.reset();
        }
        co_return;
    }
    if (!alive)
        co_return;

    for (const char* asset : kAllSounds) {
        std::optional<int> sound = tryToLoad(asset, false);
        if (!sound) {
            // The pause suspends only this coroutine, so the service may be gone when it ends.
            co_await Clock::delay(kRetryDelay);
            if (!alive)
                co_return;
            sound = tryToLoad(asset, true);
        }
        if (sound)
            loadedSounds.insert(asset, *sound);
    }

    state = State::ready;
    LoggerService::i(
        QString("[SfxService] Ready. %1/%2 sounds loaded.").arg(loadedSounds.size()).arg(kAllSounds.size()));
    // `enabled` is tested again because sounds may have been switched off during loading.
    if (waitingSound && enabled)
        play(*waitingSound);
}

void SfxService::setEnabled(bool isOn) {
    enabled = isOn;
    LoggerService::d(QString("[SfxService] SFX ") + (enabled ? "enabled" : "disabled"));
}

void SfxService::request(Sound sound) {
    if (!enabled || !debounce())
        return;
    if (isInitialized())
        return play(sound);
    // Stored before `init`, so that `load` finds it however soon it finishes.
    waitingSound = sound;
    init();
}

// A dropped request does not move the mark: of requests at 0, 40 and 70 ms the second is dropped,
// and the third plays because it is measured from 0.
bool SfxService::debounce() {
    const Milliseconds now = Clock::now();
    if (lastSoundAt && now - *lastSoundAt < kDebounce)
        return false;
    lastSoundAt = now;
    return true;
}

// Draws until the index differs from the last one, which would never end with a single sound. The
// initial -1 lets the first draw through.
int SfxService::pickRandomNavIndex() {
    const int previous = lastNavIndex;
    while (lastNavIndex == previous)
        lastNavIndex = QRandomGenerator::global()->bounded(static_cast<int>(kNavSounds.size()));
    return lastNavIndex;
}

void SfxService::play(Sound sound) {
    switch (sound) {
    case Sound::nav:
        // One loaded sound of any kind is enough to get here; if the chosen one is missing,
        // `playAsset` logs it.
        if (!loadedSounds.isEmpty()) {
            const int index = pickRandomNavIndex();
            playAsset(kNavSounds[index]);
            LoggerService::d(QString("[SfxService] nav[%1]: %2").arg(index).arg(logName(kNavSounds[index])));
        }
        break;
    case Sound::enter:
        playAsset(kEnterSound);
        LoggerService::d("[SfxService] enter");
        break;
    case Sound::back:
        playAsset(kBackSound);
        LoggerService::d("[SfxService] back");
        break;
    }
}

void SfxService::playAsset(const QString& asset) {
    // This test has to come first, as `loadedSounds[asset]` would insert a 0 for an unknown asset.
    if (!loadedSounds.contains(asset))
        return LoggerService::w("[SfxService] Source not found for: " + logName(asset));
    try {
        AudioEngine::instance().playSound(loadedSounds[asset], kVolume);
        emit played(asset);
    } catch (const std::exception& error) {
        LoggerService::w("[SfxService] Playback error for " + logName(asset) + ": " + errorText(error));
    }
}

} // namespace lb
