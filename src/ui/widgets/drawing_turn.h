#pragma once

#include <QObject>
#include <QQmlEngine>

namespace lb {

/// A turn for unseen work that keeps the thread that draws busy for a while, such as having the shaders of
/// effects compiled before anything shows them. Whatever frame the UI thread hands over meanwhile waits for
/// that one. While the library is scanned, the UI thread hands frames over as it writes each system, and a
/// wait there makes the scan longer; so the turn comes at the start of a pause between two systems, which
/// leaves the thread that draws a tenth of a second with nothing else to do. Each pause gives one turn, in
/// the order asked, so that two such frames never share one. Otherwise it comes at once. The scene handed
/// over next is drawn as soon as it is taken, without waiting out the interval after the frame before.
class DrawingTurn : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DrawingTurn(QObject* parent = nullptr);
    ~DrawingTurn() override;

    /// `granted` follows once, perhaps at once. A second request before it is the same request.
    Q_INVOKABLE void request();

signals:
    void granted();

private:
    void grant();

    bool waiting = false;
    QMetaObject::Connection changes;
};

} // namespace lb
