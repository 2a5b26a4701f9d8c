/*
 * Passes each call from QML straight on to the shared `SfxService` instance, and keeps no state of
 * its own.
 */
#pragma once

#include "audio/sfx_service.h"

#include <QQmlEngine>

namespace lb {

/// The interface sounds, for views.
class Sfx : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE void nav() { SfxService::instance().playNavSound(); }
    Q_INVOKABLE void enter() { SfxService::instance().playEnterSound(); }
    Q_INVOKABLE void back() { SfxService::instance().playBackSound(); }
};

} // namespace lb
