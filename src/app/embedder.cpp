// The application's side of the C boundary. No exception may cross it.

#include "app/app_engine.h"
#include "app/plugins.h"
#include "base/app_info.h"
#include "engine.h"
#include "platform/fullscreen_control.h"
#include "platform/host_frame.h"
#include "platform/operating_system.h"
#include "platform/window_manager.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThreadPool>

#include <iostream>

struct LbPluginRegistrar {
    LbEngine* engine;
    const lb::Plugin* plugin;
};

struct LbView {
    QWindow* window;
};

struct LbEngine {
    /// The host's window, if it has one, and Qt's stand-in for it. Both outlive the application.
    std::unique_ptr<lb::HostFrame> frame;
    std::unique_ptr<QWindow> frameWindow;

    std::unique_ptr<lb::AppEngine> app;
    std::vector<LbPluginRegistrar> registrars;
    bool pluginFailed = false;
    bool started = false;
};

struct LbViewController {
    /// After a start that failed early, a worker may still be using Qt.
    ~LbViewController() {
        engine.app.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    // The arguments are the application's, and it ignores them; Qt must not act on them either.
    int argc = 1;
    char programName[11] = "lanternbay";
    char* argv[2] = {programName, nullptr};
    QGuiApplication qt{argc, argv};

    LbEngine engine;
    LbView view{};
};

namespace lb {
namespace {

constexpr QPoint kWindowOrigin(100, 100);

void reportFailure(const char* reason) {
    std::cerr << "Lanternbay cannot start: " << reason << '\n';
}

/// Runs a step of the start. False, with one line on standard error, when it throws.
template <class Step>
bool attempt(Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        reportFailure(error.what());
        return false;
    }
}

/// Qt aborts when it can open no window, as without a display. That is a failed start, not a crash.
std::unique_ptr<LbViewController> startQt() {
    const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtFatalMsg) {
                reportFailure("no window can be opened");
                std::_Exit(1);
            }
            std::cerr << qPrintable(text) << '\n';
        });
    auto controller = std::make_unique<LbViewController>();
    qInstallMessageHandler(usual);
    return controller;
}

/// Qt would list the machine's fonts and picture formats when the first view needs them. A worker has done
/// so by then, while the window is made and the database opened.
void listResourcesAhead() {
    QThreadPool::globalInstance()->start([] {
        (void)QFontDatabase::hasFamily({});
        (void)QImageReader::supportedImageFormats();
    });
}

LbViewController* createViewController(int width, int height, const LbProject* project) {
    std::unique_ptr<LbViewController> controller = startQt();
    QGuiApplication::setApplicationName(AppInfo::name());
    QGuiApplication::setApplicationVersion(AppInfo::version());
    listResourcesAhead();

    LbEngine& engine = controller->engine;
    const QString assets = QFileInfo(executablePath()).dir().filePath(project->assets_path);
    const QString entryPoint = project->entry_point ? project->entry_point : "main";
    if (!attempt([&] { engine.app = std::make_unique<AppEngine>(QSize(width, height), assets, entryPoint); }))
        return nullptr;

    for (const Plugin& plugin : plugins())
        engine.registrars.push_back({&engine, &plugin});
    controller->view.window = &engine.app->window();
    return controller.release();
}

LbPluginRegistrar* getPluginRegistrar(LbEngine* engine, const char* name) {
    for (LbPluginRegistrar& registrar : engine->registrars)
        if (registrar.plugin->name == QLatin1String(name))
            return &registrar;
    return nullptr;
}

void registerPlugin(LbPluginRegistrar* registrar) {
    if (registrar && !attempt([&] { registrar->engine->app->registerPlugin(*registrar->plugin); }))
        registrar->engine->pluginFailed = true;
}

/// Tells Qt and the window's services that the host has made the view a child of its own window.
void adoptFrame(LbEngine& engine) {
    QWindow& view = engine.app->window();
    engine.frame = HostFrame::around(view.winId());
    if (!engine.frame)
        return;

    engine.frameWindow.reset(QWindow::fromWinId(engine.frame->handle()));
    const QSize size = view.frameGeometry().size();
    view.setWindowStates(Qt::WindowNoState);
    view.setParent(engine.frameWindow.get());
    view.setGeometry({QPoint(), size});
    FullscreenControl::instance().useFrame(*engine.frame);
    WindowManager::instance().useFrame(*engine.frame);
}

/// Runs the entry point. False when it or a plugin has failed, which was reported.
bool start(LbEngine& engine) {
    return !engine.pluginFailed && attempt([&] { engine.app->start(); });
}

bool handleTopLevelMessage(LbViewController* controller, uintptr_t, uint32_t message, uintptr_t, intptr_t,
                           intptr_t*) {
    if (const auto& frame = controller->engine.frame; frame && frame->changesLayout(message))
        WindowManager::instance().frameChanged();
    return false;
}

int64_t processPendingWork(LbEngine* engine) {
    if (!std::exchange(engine->started, true)) {
        adoptFrame(*engine);
        if (!start(*engine))
            std::exit(1);
        if (engine->frame)
            engine->app->window().requestActivate();
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Qt's timers and sockets arrive as window messages, which wake the host by themselves.
    return LB_NO_PENDING_WORK;
}

int run(LbEngine* engine) {
    engine->app->window().setFramePosition(kWindowOrigin);
    return start(*engine) ? QGuiApplication::exec() : 1;
}

uint32_t getMonitorDpi(uintptr_t monitor) {
    if (const std::optional<uint32_t> dpi = HostFrame::monitorDpi(monitor))
        return *dpi;
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 96;
}

constexpr LbEmbedder kEmbedder{
    .version = LB_EMBEDDER_VERSION,
    .create_view_controller = createViewController,
    .destroy_view_controller = [](LbViewController* controller) { delete controller; },
    .get_engine = [](LbViewController* controller) { return &controller->engine; },
    .get_view = [](LbViewController* controller) { return &controller->view; },
    .get_native_window = [](LbView* view) { return static_cast<uintptr_t>(view->window->winId()); },
    .handle_top_level_message = handleTopLevelMessage,
    .get_plugin_registrar = getPluginRegistrar,
    .register_plugin = registerPlugin,
    .process_pending_work = processPendingWork,
    .run = run,
    .reload_system_fonts = [](LbEngine*) { emit qGuiApp->fontDatabaseChanged(); },
    .get_monitor_dpi = getMonitorDpi,
    .resync_output_streams = [] { std::ios::sync_with_stdio(); },
};

} // namespace
} // namespace lb

extern "C" Q_DECL_EXPORT const LbEmbedder* lb_get_embedder() {
    return &lb::kEmbedder;
}
