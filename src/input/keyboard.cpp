#include "input/keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace lb {
namespace {

bool hasTextFieldFocus(const QWindow& window) {
    QObject* focused = window.focusObject();
    if (!focused)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focused, &query);
    return query.value(Qt::ImEnabled).toBool();
}

} // namespace

void Keyboard::watch(QWindow* window) {
    window->installEventFilter(this);
}

bool Keyboard::handle(const QKeyEvent& event, bool isTextFieldFocused) {
    // The focus moves only where a screen puts it; a text field passes Tab on to its screen.
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        return !isTextFieldFocused;
    // Held keys repeat on the input objects' own timers. A text field gets the system's repeats, but not
    // those of Enter: the press that opened the field would go on to submit it.
    const int key = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    if (event.isAutoRepeat())
        return !isTextFieldFocused || key == Qt::Key_Return;

    KeyStroke stroke{
        .key = key,
        .isDown = event.type() == QEvent::KeyPress,
        .hasControlOrShift = event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::ShiftModifier),
        .isForTextField = isTextFieldFocused,
    };
    if (stroke.key == Qt::Key_Return && event.modifiers().testFlag(Qt::AltModifier)) {
        if (stroke.isDown)
            emit fullscreenToggleRequested();
        return true;
    }
    emit keyStroke(&stroke);
    return stroke.isHandled;
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return handle(*static_cast<QKeyEvent*>(event), hasTextFieldFocus(*static_cast<QWindow*>(watched)));
    if (event->type() == QEvent::FocusOut)
        emit focusLost();
    return false;
}

} // namespace lb
