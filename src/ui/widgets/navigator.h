#pragma once

#include "base/app_wide.h"
#include "ui/widgets/screen.h"

#include <QAbstractListModel>
#include <QCoroTask>

#include <functional>
#include <vector>

namespace lb {

/// The stack of pages, dialogs and menus, bottom first. `RouteStack` draws it.
class Navigator : public QAbstractListModel, public AppWide<Navigator> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns it")

public:
    enum class Presentation {
        Page,    ///< Fills the window and hides what is below.
        Dialog,  ///< Over the dimmed screen; a tap outside calls `Screen::dismiss`.
        Modal,   ///< A dialog that a tap outside leaves open.
        Overlay, ///< A menu: undimmed, shown at once; a tap outside calls `Screen::dismiss`.
    };
    Q_ENUM(Presentation)

    Navigator() = default;
    ~Navigator() override;

    /// Owns and shows the screen, above all others.
    template <class State>
    State* push(State* screen, Presentation presentation) {
        add(screen, presentation);
        return screen;
    }

    /// Like `push`, and completes when the screen closes: true when it was accepted.
    [[nodiscard]] QCoro::Task<bool> ask(Screen* screen, Presentation presentation);

    /// The top screen that has not been closed, or null.
    [[nodiscard]] Screen* top() const;

    [[nodiscard]] int rowCount(const QModelIndex& = {}) const override {
        return static_cast<int>(routes.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Calls `then` soon after the window's first frame has been drawn, or soon when that has happened or
    /// no window draws for this stack. It is not called once `context` is gone.
    void afterFirstFrame(QObject* context, std::function<void()> then);
    /// Said by the window that draws this stack: while it has not drawn its first frame, and once it has.
    void setFirstFramePending(bool pending);

    /// The view says when a route has faded in, and so hides what it covers.
    Q_INVOKABLE void entered(lb::Screen* screen);
    /// The view says when a closed route has faded out.
    Q_INVOKABLE void exited(lb::Screen* screen);

private:
    friend class Screen;

    struct Route {
        Screen* screen;
        Presentation presentation;
        bool entered = false;
        bool closing = false;
    };

    void markEntered(Screen* screen);
    void remove(Screen* screen);
    void add(Screen* screen, Presentation presentation);
    void close(Screen* screen, bool accepted);
    [[nodiscard]] std::vector<Route>::iterator find(const Screen* screen);
    [[nodiscard]] bool isCovered(int row) const;
    void routesChanged();

    std::vector<Route> routes;
    int nextDepth = 0;
    bool firstFramePending = false;

signals:
    void firstFrameDrawn();
};

} // namespace lb
