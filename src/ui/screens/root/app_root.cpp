#include "ui/screens/root/app_root.h"

#include "base/error.h"
#include "i18n/localization_service.h"
#include "platform/screen_info.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

// Generated. Naming it keeps the linker from dropping the module's types.
extern void qml_register_types_Lanternbay();

namespace lb {
namespace {

/// A window learns that it fills the screen only once it is shown. Laying the first page out for that size
/// at once saves doing it twice.
QSize sizeOnceShown(const QWindow& window) {
    const bool willFill = !window.isVisible() && window.windowStates().testFlag(Qt::WindowFullScreen);
    return willFill ? window.screen()->size() : window.size();
}

/// Draws no frame during the moment in which the top page prepares itself and its glyphs are decoded. Such a
/// frame would show nothing new, and the page's own first frame would have to wait for it.
class FrameHold : public QObject {
public:
    FrameHold(QWindow& window, const Navigator& navigator) : navigator(navigator) {
        window.installEventFilter(this);
    }

private:
    bool eventFilter(QObject* window, QEvent* event) override {
        const Screen* top = event->type() == QEvent::UpdateRequest ? navigator.top() : nullptr;
        if (!top || top->isReady())
            return false;
        static_cast<QWindow*>(window)->requestUpdate();
        return true;
    }

    const Navigator& navigator;
};

} // namespace

AppRoot::AppRoot(QQuickWindow& window) : theme(ScreenInfo::instance().textScale()) {
    [[maybe_unused]] void (*volatile keepTypes)() = &qml_register_types_Lanternbay;
    engine.addImportPath("qrc:/qml");
    engine.setIncubationController(window.incubationController());
    connect(&LocalizationService::instance(), &LocalizationService::languageChanged, &engine,
            &QQmlEngine::retranslate);

    theme.chooseFallbackFonts(LocalizationService::instance().currentLanguage());
    theme.setWindowSize(sizeOnceShown(window));
    QQmlComponent component(&engine, QUrl("qrc:/qml/Lanternbay/AppRoot.qml"));
    view.reset(component.createWithInitialProperties(
        {{"navigator", QVariant::fromValue(&navigator)}, {"toast", QVariant::fromValue(&toast)}}));
    auto* item = qobject_cast<QQuickItem*>(view.get());
    if (!item)
        throw Error(component.errorString().simplified());
    item->setParentItem(window.contentItem());
    item->setSize(sizeOnceShown(window));

    frameHold = std::make_unique<FrameHold>(window, navigator);

    // The page at the bottom of the stack leaves its colour to the window's clearing: drawn in software,
    // a fill of the whole window costs milliseconds a frame, even where it is hidden.
    const auto followTheme = [this, &window] { window.setColor(theme.page()); };
    followTheme();
    connect(&theme, &Theme::colorsChanged, this, followTheme);

    const auto followWindow = [this, item, &window] {
        theme.setWindowSize(window.size());
        item->setSize(window.size());
    };
    connect(&window, &QWindow::widthChanged, this, followWindow);
    connect(&window, &QWindow::heightChanged, this, followWindow);
    // In case the desktop did not grant the whole screen.
    connect(&window, &QQuickWindow::frameSwapped, this, followWindow, Qt::SingleShotConnection);
    navigator.setFirstFramePending(true);
    // The swap, not the scene's hand-over: the first frame is the window's exposure, and Qt holds the UI
    // thread until it is on the display, so a call handed on at the hand-over would run no sooner.
    connect(
        &window, &QQuickWindow::frameSwapped, &navigator, [this] { navigator.setFirstFramePending(false); },
        Qt::SingleShotConnection);
}

AppRoot::~AppRoot() = default;

} // namespace lb
