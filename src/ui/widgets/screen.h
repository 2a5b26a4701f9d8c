#pragma once

#include "base/clock.h"
#include "input/gamepad_navigation.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace lb {

class InputLayer;

/// The state of a page, a dialog, a tab or a panel. Its QML view receives it as `page`.
///
/// A screen is constructed without side effects, is shown once (by `Navigator`, or by the screen that
/// holds it), and leaves once. It is deleted after it has left, never by hand, and after its view.
class Screen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenState) // Qt Quick has a "Screen" of its own.
    QML_UNCREATABLE("Screens are made in C++")
    Q_PROPERTY(bool preparing MEMBER preparing NOTIFY preparingChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    /// Tells a coroutine, after a wait, whether its screen is still shown.
    class Guard {
    public:
        explicit Guard(const Screen* screen) : screen(screen) {}
        explicit operator bool() const { return screen && screen->isShown(); }

    private:
        QPointer<const Screen> screen;
    };

    /// The longest that a pushed screen's route waits to come in: a key still changes the screen in time.
    static constexpr Milliseconds kMostPreparing = 60ms;

    /// `viewName` is the QML file's name without its ending.
    explicit Screen(QString viewName);
    ~Screen() override;

    [[nodiscard]] const QString& viewName() const { return view; }
    [[nodiscard]] bool isShown() const { return stage == Stage::shown; }
    /// Whether its route may come in: once the screen no longer prepares itself, and the urgent pictures on
    /// their way since its push, its view's glyphs among them, are there, or `kMostPreparing` has passed.
    [[nodiscard]] bool isReady() const;
    /// Whether its own layer is the one that hears the pad and the keyboard.
    [[nodiscard]] bool holdsInput() const;

    /// Closes a screen that was pushed on the `Navigator`, wherever in the stack it is.
    Q_INVOKABLE void close(bool accepted = false);

    /// A tap beside a dialog or a menu. Closes it, unless the screen knows better.
    Q_INVOKABLE virtual void dismiss() { close(); }

signals:
    /// The screen has been closed and the one below has its input back.
    void closed(bool accepted);
    void aboutToBeDeleted();
    void preparingChanged();
    void readyChanged();

protected:
    /// The place to take input, start timers, load, and show children.
    virtual void onShow() {}
    /// The place to stop what must not go on while the view fades out.
    virtual void onLeave() {}

    /// A route that is pushed while preparing waits to fade in, so that it does not come in empty.
    void setPreparing(bool on);
    /// Not ready until the urgent pictures on their way are there, for `kMostPreparing` at most, so that the
    /// window's next frame has them: from its push, and again for a view that is about to change whole.
    void awaitPictures();

    /// Pushes the screen's input layer, in place of any earlier one. It is popped when the screen leaves.
    void takeInput(const QString& layerName, NavigationCallbacks callbacks,
                   std::function<void()> onActivated = {});
    void releaseInput();

    /// Owns and shows a part of this screen, such as a tab's content. It leaves with this screen at the
    /// latest.
    template <class Child, class... Arguments>
    Child* showChild(Arguments&&... arguments) {
        return adoptChild(new Child(std::forward<Arguments>(arguments)...));
    }

    /// Like `showChild`, for a screen that was made elsewhere.
    template <class Child>
    Child* adoptChild(Child* child) {
        static_cast<Screen*>(child)->show(this, depth);
        return child;
    }

    /// Makes a child leave, and clears the pointer. Does nothing for null.
    template <class Child>
    void dropChild(Child*& child) {
        if (Screen* leaving = std::exchange(child, nullptr)) {
            leaving->leave();
            leaving->deleteLater();
        }
    }

    [[nodiscard]] Guard guard() const { return Guard(this); }

    bool event(QEvent* event) override;

private:
    friend class Navigator;

    enum class Stage { created, shown, left };

    void show(QObject* owner, int routeDepth);
    void leave();
    void stopAwaitingPictures();
    void updateReady();

    QString view;
    Stage stage = Stage::created;
    int depth = 0;
    bool preparing = false;
    bool awaitingPictures = false;
    bool toldReady = true;
    Timer pictureWait;
    QMetaObject::Connection pictureArrivals;
    std::unique_ptr<InputLayer> input;
};

} // namespace lb
