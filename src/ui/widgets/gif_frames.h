#pragma once

#include "ui/widgets/gif_animation.h"

#include <QQuickItem>

namespace lb {

/// Shows the frames of a GIF in turn, at their decoded size, for `ShaderGifWidget` to sample. It wakes only
/// when the frame changes.
class GifFrames : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path MEMBER path NOTIFY sourceChanged)
    /// Another value reads the file again.
    Q_PROPERTY(int version MEMBER version NOTIFY sourceChanged)
    Q_PROPERTY(bool running MEMBER running NOTIFY runningChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    explicit GifFrames(QQuickItem* parent = nullptr);

    [[nodiscard]] bool isReady() const { return !animation.frames.isEmpty(); }

signals:
    void sourceChanged();
    void runningChanged();
    void readyChanged();

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QCoro::Task<> load();
    void play(GifAnimation loaded);
    void showDueFrame();

    QString path;
    int version = 0;
    bool running = false;

    /// Counts the loads, so that a slow one cannot replace a later one.
    int loads = 0;
    GifAnimation animation;
    Milliseconds startedAt{};
    qsizetype frame = 0;
    Timer nextFrame;
};

} // namespace lb
