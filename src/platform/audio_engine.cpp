#include "platform/audio_engine.h"

#include "platform/sdl_subsystem.h"

#include <QCoroFuture>
#include <QScopeGuard>
#include <QtConcurrentRun>

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <mutex>

namespace lb {
namespace {

constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kVoices = 16;

QString openDevice() {
    // SDL frees what it keeps for a thread only for the threads that it started itself.
    const QScopeGuard forgetThread(SDL_TLSCleanup);
    if (!SdlSubsystem::start(SDL_INIT_AUDIO))
        return QString("No audio driver: ") + SDL_GetError();
    // No change of format is allowed, so that the tap knows what it is reading.
    if (Mix_OpenAudioDevice(AudioEngine::kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) !=
        0) {
        const QString error = QString("No audio device: ") + Mix_GetError();
        SdlSubsystem::stop(SDL_INIT_AUDIO);
        return error;
    }
    Mix_AllocateChannels(kVoices);
    return {};
}

int mixerVolume(double volume) {
    return qRound(volume * MIX_MAX_VOLUME);
}

Milliseconds fromSeconds(double seconds) {
    return Milliseconds(qRound64(std::max(seconds, 0.0) * 1000));
}

/// The last moments of output: written by the audio thread, read by the UI thread.
class SampleTap {
public:
    static void record(void* self, Uint8* stream, int bytes) {
        auto& tap = *static_cast<SampleTap*>(self);
        const std::span samples(reinterpret_cast<const Sint16*>(stream), bytes / sizeof(Sint16));
        const std::scoped_lock lock(tap.mutex);
        for (size_t i = 0; i + 1 < samples.size(); i += kChannels)
            tap.ring[tap.written++ % kLength] = static_cast<float>(samples[i] + samples[i + 1]) / 65536.0f;
    }

    void read(std::span<float> mono) {
        const std::scoped_lock lock(mutex);
        size_t position = written - mono.size();
        for (float& sample : mono)
            sample = ring[position++ % kLength];
    }

    void clear() {
        const std::scoped_lock lock(mutex);
        ring.fill(0);
    }

private:
    static constexpr size_t kLength = 4096;

    std::mutex mutex;
    std::array<float, kLength> ring{};
    size_t written = 0;
};

} // namespace

struct AudioEngine::State {
    std::vector<Mix_Chunk*> sounds;
    Mix_Music* music = nullptr;
    SampleTap tap;
};

AudioEngine::AudioEngine() : state(std::make_unique<State>()) {}

AudioEngine::~AudioEngine() {
    opening.waitForFinished();
    if (!isInitialized())
        return;
    unloadMusic();
    std::ranges::for_each(state->sounds, Mix_FreeChunk);
    Mix_CloseAudio();
    Mix_Quit();
    SdlSubsystem::stop(SDL_INIT_AUDIO);
}

QCoro::Task<> AudioEngine::init() {
    if (isInitialized())
        co_return;
    if (opening.isFinished())
        opening = QtConcurrent::run(openDevice);
    QFuture<QString> attempt = opening;
    const QString error = co_await attempt;
    if (!error.isEmpty())
        throw AudioEngineError(error);
}

bool AudioEngine::isInitialized() const {
    return opening.resultCount() > 0 && opening.result().isEmpty();
}

void AudioEngine::requireDevice() const {
    if (!isInitialized())
        throw AudioEngineError("The audio engine is not initialized");
}

int AudioEngine::loadSound(const QString& path) {
    requireDevice();
    Mix_Chunk* sound = Mix_LoadWAV(qUtf8Printable(path));
    if (!sound)
        throw AudioEngineError(Mix_GetError());
    state->sounds.push_back(sound);
    return static_cast<int>(state->sounds.size()) - 1;
}

void AudioEngine::playSound(int sound, double volume) {
    Mix_Chunk* chunk = state->sounds.at(sound);
    Mix_VolumeChunk(chunk, mixerVolume(volume));
    if (Mix_PlayChannel(-1, chunk, 0) < 0)
        throw AudioEngineError(Mix_GetError());
}

void AudioEngine::loadMusic(const QString& path) {
    requireDevice();
    unloadMusic();
    state->music = Mix_LoadMUS(qUtf8Printable(path));
    if (!state->music)
        throw AudioEngineError(QString("Failed to load audio file: ") + Mix_GetError());
    Mix_SetPostMix(SampleTap::record, &state->tap);
}

void AudioEngine::playMusic(double volume) {
    requireDevice();
    setMusicVolume(volume);
    if (Mix_PlayMusic(state->music, 0) != 0) {
        const AudioEngineError error(Mix_GetError());
        unloadMusic();
        throw error;
    }
}

void AudioEngine::unloadMusic() {
    if (!hasMusic())
        return;
    Mix_FreeMusic(std::exchange(state->music, nullptr));
    Mix_SetPostMix(nullptr, nullptr);
    state->tap.clear();
}

bool AudioEngine::hasMusic() const {
    return state->music != nullptr;
}

bool AudioEngine::hasMusicEnded() const {
    return hasMusic() && !Mix_PlayingMusic();
}

void AudioEngine::setMusicPaused(bool paused) {
    if (hasMusic())
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void AudioEngine::setMusicVolume(double volume) {
    if (hasMusic())
        Mix_VolumeMusic(mixerVolume(volume));
}

double AudioEngine::musicVolume() const {
    return hasMusic() ? Mix_VolumeMusic(-1) / double{MIX_MAX_VOLUME} : 0;
}

void AudioEngine::seekMusic(Milliseconds position) {
    if (!hasMusic())
        return;
    // Some decoders refuse a seek to the very end.
    const Milliseconds length = musicLength();
    if (length > 0ms)
        position = std::min(position, length - 50ms);
    Mix_SetMusicPosition(std::chrono::duration<double>(std::max(position, 0ms)).count());
}

Milliseconds AudioEngine::musicPosition() const {
    return hasMusic() ? fromSeconds(Mix_GetMusicPosition(state->music)) : 0ms;
}

Milliseconds AudioEngine::musicLength() const {
    return hasMusic() ? fromSeconds(Mix_MusicDuration(state->music)) : 0ms;
}

void AudioEngine::readRecentSamples(std::span<float> mono) const {
    state->tap.read(mono);
}

} // namespace lb
