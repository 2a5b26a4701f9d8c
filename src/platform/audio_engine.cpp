#include "platform/audio_engine.h"

#include "platform/library_on_demand.h"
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

// With its codecs and the sound servers that they link, the mixer is too much to load before the first
// frame: the device opens on a worker, and the first call there loads it.
LibraryOnDemand mixer("SDL2_mixer-2.0", 0);
const FunctionOnDemand<decltype(::Mix_OpenAudioDevice)> mixOpenAudioDevice{mixer, "Mix_OpenAudioDevice"};
const FunctionOnDemand<decltype(::Mix_AllocateChannels)> mixAllocateChannels{mixer, "Mix_AllocateChannels"};
const FunctionOnDemand<decltype(::Mix_FreeChunk)> mixFreeChunk{mixer, "Mix_FreeChunk"};
const FunctionOnDemand<decltype(::Mix_CloseAudio)> mixCloseAudio{mixer, "Mix_CloseAudio"};
const FunctionOnDemand<decltype(::Mix_Quit)> mixQuit{mixer, "Mix_Quit"};
const FunctionOnDemand<decltype(::Mix_LoadWAV)> mixLoadWAV{mixer, "Mix_LoadWAV"};
const FunctionOnDemand<decltype(::Mix_VolumeChunk)> mixVolumeChunk{mixer, "Mix_VolumeChunk"};
const FunctionOnDemand<decltype(::Mix_PlayChannel)> mixPlayChannel{mixer, "Mix_PlayChannel"};
const FunctionOnDemand<decltype(::Mix_LoadMUS)> mixLoadMUS{mixer, "Mix_LoadMUS"};
const FunctionOnDemand<decltype(::Mix_SetPostMix)> mixSetPostMix{mixer, "Mix_SetPostMix"};
const FunctionOnDemand<decltype(::Mix_PlayMusic)> mixPlayMusic{mixer, "Mix_PlayMusic"};
const FunctionOnDemand<decltype(::Mix_FreeMusic)> mixFreeMusic{mixer, "Mix_FreeMusic"};
const FunctionOnDemand<decltype(::Mix_PlayingMusic)> mixPlayingMusic{mixer, "Mix_PlayingMusic"};
const FunctionOnDemand<decltype(::Mix_PauseMusic)> mixPauseMusic{mixer, "Mix_PauseMusic"};
const FunctionOnDemand<decltype(::Mix_ResumeMusic)> mixResumeMusic{mixer, "Mix_ResumeMusic"};
const FunctionOnDemand<decltype(::Mix_VolumeMusic)> mixVolumeMusic{mixer, "Mix_VolumeMusic"};
const FunctionOnDemand<decltype(::Mix_SetMusicPosition)> mixSetMusicPosition{mixer, "Mix_SetMusicPosition"};
const FunctionOnDemand<decltype(::Mix_GetMusicPosition)> mixGetMusicPosition{mixer, "Mix_GetMusicPosition"};
const FunctionOnDemand<decltype(::Mix_MusicDuration)> mixMusicDuration{mixer, "Mix_MusicDuration"};

constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kVoices = 16;

QString openDevice() {
    // SDL frees what it keeps for a thread only for the threads that it started itself.
    const QScopeGuard forgetThread(SdlSubsystem::forgetThread);
    if (!SdlSubsystem::start(SDL_INIT_AUDIO))
        return QString("No audio driver: ") + SdlSubsystem::lastError();
    QString error;
    try {
        // No change of format is allowed, so that the tap knows what it is reading.
        if (mixOpenAudioDevice(AudioEngine::kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                               0) == 0) {
            mixAllocateChannels(kVoices);
            return {};
        }
        error = QString("No audio device: ") + SdlSubsystem::lastError();
    } catch (const Error& missing) {
        error = errorText(missing);
    }
    SdlSubsystem::stop(SDL_INIT_AUDIO);
    return error;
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
    for (Mix_Chunk* sound : state->sounds)
        mixFreeChunk(sound);
    mixCloseAudio();
    mixQuit();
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
    Mix_Chunk* sound = mixLoadWAV(qUtf8Printable(path));
    if (!sound)
        throw AudioEngineError(SdlSubsystem::lastError());
    state->sounds.push_back(sound);
    return static_cast<int>(state->sounds.size()) - 1;
}

void AudioEngine::playSound(int sound, double volume) {
    Mix_Chunk* chunk = state->sounds.at(sound);
    mixVolumeChunk(chunk, mixerVolume(volume));
    if (mixPlayChannel(-1, chunk, 0) < 0)
        throw AudioEngineError(SdlSubsystem::lastError());
}

void AudioEngine::loadMusic(const QString& path) {
    requireDevice();
    unloadMusic();
    state->music = mixLoadMUS(qUtf8Printable(path));
    if (!state->music)
        throw AudioEngineError(QString("Failed to load audio file: ") + SdlSubsystem::lastError());
    mixSetPostMix(SampleTap::record, &state->tap);
}

void AudioEngine::playMusic(double volume) {
    requireDevice();
    setMusicVolume(volume);
    if (mixPlayMusic(state->music, 0) != 0) {
        const AudioEngineError error(SdlSubsystem::lastError());
        unloadMusic();
        throw error;
    }
}

void AudioEngine::unloadMusic() {
    if (!hasMusic())
        return;
    mixFreeMusic(std::exchange(state->music, nullptr));
    mixSetPostMix(nullptr, nullptr);
    state->tap.clear();
}

bool AudioEngine::hasMusic() const {
    return state->music != nullptr;
}

bool AudioEngine::hasMusicEnded() const {
    return hasMusic() && !mixPlayingMusic();
}

void AudioEngine::setMusicPaused(bool paused) {
    if (hasMusic())
        paused ? mixPauseMusic() : mixResumeMusic();
}

void AudioEngine::setMusicVolume(double volume) {
    if (hasMusic())
        mixVolumeMusic(mixerVolume(volume));
}

double AudioEngine::musicVolume() const {
    return hasMusic() ? mixVolumeMusic(-1) / double{MIX_MAX_VOLUME} : 0;
}

void AudioEngine::seekMusic(Milliseconds position) {
    if (!hasMusic())
        return;
    // Some decoders refuse a seek to the very end.
    const Milliseconds length = musicLength();
    if (length > 0ms)
        position = std::min(position, length - 50ms);
    mixSetMusicPosition(std::chrono::duration<double>(std::max(position, 0ms)).count());
}

Milliseconds AudioEngine::musicPosition() const {
    return hasMusic() ? fromSeconds(mixGetMusicPosition(state->music)) : 0ms;
}

Milliseconds AudioEngine::musicLength() const {
    return hasMusic() ? fromSeconds(mixMusicDuration(state->music)) : 0ms;
}

void AudioEngine::readRecentSamples(std::span<float> mono) const {
    state->tap.read(mono);
}

} // namespace lb
