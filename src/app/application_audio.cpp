// The sound device and what plays through it.

#include "app/application.h"
#include "audio/music_player_service.h"
#include "audio/sfx_service.h"
#include "library/sqlite_config_provider.h"
#include "platform/audio_engine.h"

namespace lb {

void Application::startAudio() {
    create<AudioEngine>();
    create<SfxService>();
    create<MusicPlayerService>();
}

void Application::loadSounds() {
    auto& sounds = SfxService::instance();
    // Before the loading, so that a press made meanwhile is silent too when sounds are off.
    sounds.setEnabled(SqliteConfigProvider::instance().config().sfxEnabled);
    sounds.init();
}

} // namespace lb
