#include "ui/widgets/screen_view.h"

#include <QQmlComponent>
#include <QQmlContext>

namespace lb {

/// A view and the context that its bindings live in.
class ScreenView::Instance : public QObject {
public:
    Instance(QQmlEngine* engine, QObject* parent)
        : QObject(parent), context(std::make_unique<QQmlContext>(engine)) {}

    ~Instance() override {
        // The context goes first, which ends every binding at once. A delegate that is still being built,
        // or that its list has let go, would otherwise see the rest of the view turn to null.
        context.reset();
        delete item;
    }

    std::unique_ptr<QQmlContext> context;
    QQuickItem* item = nullptr;
};

ScreenView::ScreenView(QQuickItem* parent) : QQuickItem(parent) {}

ScreenView::~ScreenView() {
    // Before this item comes apart, since the views' bindings may read it.
    for (QObject* child : QObjectList(children()))
        delete dynamic_cast<Instance*>(child);
}

void ScreenView::setScreen(Screen* screen) {
    if (screen == current)
        return;

    // The old view may be the one whose handler is running, so it is only hidden for now.
    if (view) {
        view->item->setVisible(false);
        view->deleteLater();
        view = nullptr;
    }
    current = screen;
    if (isComponentComplete())
        createView();
    emit screenChanged();
}

void ScreenView::componentComplete() {
    QQuickItem::componentComplete();
    createView();
}

void ScreenView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (view)
        view->item->setSize(size());
}

void ScreenView::createView() {
    if (!current)
        return;

    QQmlEngine* engine = qmlEngine(this);
    QQmlComponent component(engine, QUrl("qrc:/qml/Lanternbay/" + current->viewName() + ".qml"));
    auto instance = std::make_unique<Instance>(engine, this);
    if (component.isReady())
        instance->item = qobject_cast<QQuickItem*>(component.beginCreate(instance->context.get()));
    if (QQuickItem* item = instance->item) {
        view = instance.release();
        connect(current, &Screen::aboutToBeDeleted, view, [doomed = view.data()] { delete doomed; });
        component.setInitialProperties(item, {{"page", QVariant::fromValue(current.data())}});
        item->setParent(view);
        item->setParentItem(this);
        item->setSize(size());
        component.completeCreate();
    }
    if (component.isError())
        qWarning("%s", qPrintable(component.errorString()));
}

} // namespace lb
