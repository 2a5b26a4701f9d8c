#include "app/app_engine.h"

#include "app/application.h"
#include "app/plugins.h"
#include "base/app_info.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/json_config_service.h"
#include "data/start_reading.h"
#include "platform/assets.h"
#include "platform/font_matching.h"
#include "platform/free_memory.h"
#include "platform/software_drawing.h"
#include "ui/screens/root/app_root.h"
#include "ui/screens/secondary/secondary_screen.h"
#include "ui/widgets/turning_window.h"

#include <QIcon>
#include <QPixmap>
#include <QQuickGraphicsConfiguration>
#include <QSurfaceFormat>

#include <array>

namespace lb {
namespace {

/// Without these nothing could be shown, not even an error.
constexpr std::array kEssentialAssets{
    "fonts/Anta-Regular.ttf", "fonts/MaterialSymbolsRounded.ttf", "fonts/icons.json", "services.json",
    "translations/en.json",
};

constexpr auto kIcon = "images/logo_transparent.png";

/// The entry point of a second display: its card, with no log file, database or input.
struct SubDisplay {
    explicit SubDisplay(QQuickWindow& window) : root(window) {
        LoggerService::print("--- [SECONDARY ENGINE] subDisplay signal received ---");
        Navigator::instance().push(new SecondaryScreen, Navigator::Presentation::Page);
    }

    AppRoot root;
};

/// The window has neither a depth nor a stencil buffer, and Qt Quick draws in the order that items are
/// stacked. With software drawing, clearing those buffers and testing every pixel against them cost
/// about a quarter of a full-screen frame; nothing is drawn under an opaque page that they could save. A
/// clip is then only ever a rectangle on the screen: an item that clips may be scaled, never turned.
void drawWithoutDepth(QQuickWindow& window) {
    QSurfaceFormat format = window.format();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    window.setFormat(format);
    QQuickGraphicsConfiguration graphics = window.graphicsConfiguration();
    graphics.setDepthBufferFor2D(false);
    window.setGraphicsConfiguration(graphics);
}

template <class Root>
std::shared_ptr<void> run(QQuickWindow& window) {
    return std::make_shared<Root>(window);
}

auto findEntryPoint(const QString& name) {
    if (name == "main")
        return run<Application>;
    if (name == "subDisplay")
        return run<SubDisplay>;
    throw Error("there is no entry point named " + name);
}

/// Before the window: Qt checks the graphics driver when it makes the first one, which keeps this thread
/// for 50-60 ms, and the main entry point's definition files and library are read on workers meanwhile.
/// The driver reads how many threads it may draw on as it starts.
std::vector<std::shared_ptr<void>> useAssets(const QString& folder, const QString& entryPoint) {
    limitSoftwareDrawingThreads();
    Assets::setRoot(folder);
    for (const char* asset : kEssentialAssets)
        if (!Assets::exists(asset))
            throw Error(Assets::path(asset) + " is missing");
    if (entryPoint != "main")
        return {};
    return {JsonConfigService::readSystemsAhead(), StartReadingAhead::begin()};
}

} // namespace

AppEngine::AppEngine(QSize windowSize, const QString& assetsFolder, const QString& entryPoint)
    : entry(findEntryPoint(entryPoint)), readingsAhead(useAssets(assetsFolder, entryPoint)),
      iconPicture([path = Assets::path(kIcon)] { return QImage(path); }) {
    keepLargeBlocksApart();
    matchFontsWithinTheirFile();

    drawWithoutDepth(mainWindow);
    QObject::connect(&mainWindow, &QQuickWindow::sceneGraphInitialized, &mainWindow,
                     keepSoftwareDrawingThreadsTogether, Qt::DirectConnection);
    TurningWindow::paceWith([](QQuickWindow& window) {
        return std::make_shared<FramePacer>(window, FramePacer::Rhythm::Follows);
    });
    mainWindow.setTitle(AppInfo::name());
    mainWindow.setColor(Qt::black);
    mainWindow.resize(windowSize);
    mainWindow.setWindowStates(Qt::WindowMaximized);
}

AppEngine::~AppEngine() {
    while (!parts.empty())
        parts.pop_back();
}

void AppEngine::registerPlugin(const Plugin& plugin) {
    parts.push_back(plugin.install(mainWindow));
}

void AppEngine::start() {
    if (!entry)
        return;
    parts.push_back(std::exchange(entry, nullptr)(mainWindow));
    mainWindow.setIcon(QIcon(QPixmap::fromImage(iconPicture.take())));
    mainWindow.setVisible(true);
}

} // namespace lb
