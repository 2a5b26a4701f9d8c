#include "ui/widgets/navigator.h"

#include "platform/free_memory.h"

#include "base/next_signal.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <algorithm>

namespace lb {
namespace {

enum Role { screenRole = Qt::UserRole, presentationRole, closingRole, coveredRole, overAnotherRole };

} // namespace

Navigator::~Navigator() {
    // Bottom first, so that no screen is handed the input on the way out.
    for (Screen* screen : findChildren<Screen*>(Qt::FindDirectChildrenOnly))
        screen->leave();
    qDeleteAll(findChildren<Screen*>(Qt::FindDirectChildrenOnly));
}

QCoro::Task<bool> Navigator::ask(Screen* screen, Presentation presentation) {
    // Listening starts first, as a screen may close while it is being shown.
    bool accepted = false;
    const QObject listener;
    connect(screen, &Screen::closed, &listener, [&accepted](bool answer) { accepted = answer; });
    QCoro::Task<> closed = nextSignal(screen, &Screen::closed);
    add(screen, presentation);
    co_await closed;
    co_return accepted;
}

Screen* Navigator::top() const {
    const auto route =
        std::find_if(routes.rbegin(), routes.rend(), [](const Route& each) { return !each.closing; });
    return route != routes.rend() ? route->screen : nullptr;
}

QVariant Navigator::data(const QModelIndex& index, int role) const {
    const Route& route = routes.at(index.row());
    switch (role) {
    case screenRole:
        return QVariant::fromValue(route.screen);
    case presentationRole:
        return static_cast<int>(route.presentation);
    case closingRole:
        return route.closing;
    case coveredRole:
        return isCovered(index.row());
    case overAnotherRole:
        return index.row() > 0 && !isCovered(index.row() - 1);
    default:
        return {};
    }
}

QHash<int, QByteArray> Navigator::roleNames() const {
    return {{screenRole, "screen"},
            {presentationRole, "presentation"},
            {closingRole, "closing"},
            {coveredRole, "covered"},
            {overAnotherRole, "overAnother"}};
}

// Both are put off, as a route without a fade reports back while the model is still announcing it.

void Navigator::entered(Screen* screen) {
    QMetaObject::invokeMethod(
        screen, [this, screen] { markEntered(screen); }, Qt::QueuedConnection);
}

void Navigator::exited(Screen* screen) {
    QMetaObject::invokeMethod(
        screen, [this, screen] { remove(screen); }, Qt::QueuedConnection);
}

void Navigator::markEntered(Screen* screen) {
    if (const auto route = find(screen); route != routes.end()) {
        route->entered = true;
        routesChanged();
    }
}

void Navigator::remove(Screen* screen) {
    const auto route = find(screen);
    if (route == routes.end())
        return;

    const int row = static_cast<int>(route - routes.begin());
    const bool page = route->presentation == Presentation::Page;
    beginRemoveRows({}, row, row);
    routes.erase(route);
    endRemoveRows();
    // The route that was above it may now lie straight over one that is shown.
    routesChanged();
    // A page may have held a whole library, read by workers.
    if (page)
        connect(screen, &QObject::destroyed, this, &giveBackFreedMemory, Qt::QueuedConnection);
    screen->deleteLater();
}

void Navigator::add(Screen* screen, Presentation presentation) {
    // A text field below would keep every key from the new screen.
    if (auto* field = qobject_cast<QQuickItem*>(QGuiApplication::focusObject());
        field && field->flags().testFlag(QQuickItem::ItemAcceptsInputMethod))
        field->setFocus(false);

    // Shown before its view is built, so that the view starts from a settled state. Whatever it
    // pushes meanwhile belongs above it.
    screen->show(this, nextDepth++);
    if (!screen->isShown()) {
        screen->deleteLater();
        return;
    }

    // The window's own first frame does not wait: at the start, the run's first pictures are slow to come.
    if (!firstFramePending)
        screen->awaitPictures();
    const auto place =
        std::ranges::find_if(routes, [&](const Route& each) { return each.screen->depth > screen->depth; });
    const int row = static_cast<int>(place - routes.begin());
    beginInsertRows({}, row, row);
    routes.insert(place, {screen, presentation});
    endInsertRows();
    routesChanged();
}

void Navigator::close(Screen* screen, bool accepted) {
    if (screen->parent() != this) {
        qWarning("%s closes itself, but was not pushed", qPrintable(screen->viewName()));
        return;
    }

    screen->leave();
    if (const auto route = find(screen); route != routes.end()) {
        route->closing = true;
        routesChanged();
    }
    emit screen->closed(accepted);
}

std::vector<Navigator::Route>::iterator Navigator::find(const Screen* screen) {
    return std::ranges::find(routes, screen, &Route::screen);
}

bool Navigator::isCovered(int row) const {
    return std::any_of(routes.begin() + row + 1, routes.end(), [](const Route& above) {
        return above.presentation == Presentation::Page && above.entered && !above.closing;
    });
}

void Navigator::routesChanged() {
    if (!routes.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {closingRole, coveredRole, overAnotherRole});
}

void Navigator::afterFirstFrame(QObject* context, std::function<void()> then) {
    if (firstFramePending)
        connect(this, &Navigator::firstFrameDrawn, context, std::move(then), Qt::SingleShotConnection);
    else
        QMetaObject::invokeMethod(context, std::move(then), Qt::QueuedConnection);
}

void Navigator::setFirstFramePending(bool pending) {
    if (std::exchange(firstFramePending, pending) && !pending)
        emit firstFrameDrawn();
}

} // namespace lb
