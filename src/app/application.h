#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QQuickWindow;

namespace lb {

/// The entry point "main": creates the app-wide objects in their order, connects them, and shows the
/// first screen. They go in the opposite order, so the screens go first.
///
/// The constructor is the sequence; each "application_<topic>.cpp" holds the steps of one topic.
class Application : public QObject {
public:
    explicit Application(QQuickWindow& window);
    ~Application() override;

private:
    /// Destroys what it holds last first, also when the start fails half way.
    struct Owned : std::vector<std::shared_ptr<void>> {
        ~Owned();
    };

    template <class Object, class... Arguments>
    Object& create(Arguments&&... arguments) {
        auto object = std::make_shared<Object>(std::forward<Arguments>(arguments)...);
        owned.push_back(object);
        return *object;
    }

    // application.cpp
    void startLogging();
    void startLanguage();

    // application_window.cpp
    void startFullscreen();
    void startInput(QQuickWindow& window);
    void showRoot(QQuickWindow& window);

    // application_audio.cpp
    void startAudio();
    void loadSounds();

    // application_library.cpp
    void startMedia();
    void startLibrary();
    void startLaunching();

    // application_online.cpp
    void startOnline();

    // application_scraper.cpp
    void startScrapers();

    // application_cloud.cpp
    void startCloud();

    Owned owned;
};

} // namespace lb
