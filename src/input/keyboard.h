#pragma once

#include "base/app_wide.h"

#include <QObject>

class QKeyEvent;
class QWindow;

namespace lb {

/// A key going down or up, offered to each input object in turn.
struct KeyStroke {
    /// A `Qt::Key`. Both Enter keys arrive as `Qt::Key_Return`.
    int key = 0;
    bool isDown = false;
    bool hasControlOrShift = false;
    /// A text field has the focus and gets the key. Offered only so that a key-up can end a repeat.
    bool isForTextField = false;
    /// Set by whoever takes the key.
    bool isHandled = false;
};

/// Feeds a window's keys to the input objects before any of its items sees them.
class Keyboard : public QObject, public AppWide<Keyboard> {
    Q_OBJECT

public:
    void watch(QWindow* window);

    /// What the window's filter does with a key. True when the window's items should not get it.
    bool handle(const QKeyEvent& event, bool isTextFieldFocused = false);

signals:
    void keyStroke(lb::KeyStroke* stroke);
    /// Key-ups now go elsewhere, so whatever is held must count as released.
    void focusLost();
    void fullscreenToggleRequested();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace lb
