#pragma once

#include <QObject>

#include <chrono>
#include <memory>

class QQuickWindow;
class QScreen;

namespace lb {

/// Keeps a window from drawing faster than its display shows frames.
/// A display that waits for the vertical blank at each swap paces the drawing by itself. One that does
/// not, such as a virtual display or a software renderer, would let every animation draw as fast as
/// the processor allows: several cores spent on frames nobody sees.
/// The thread that draws waits out the rest of the interval after each frame, but the UI thread never
/// waits for that: when it hands a scene over, the wait ends at once, the scene is taken, and only the
/// drawing of it waits for the interval to be over.
class FramePacer : public QObject {
    Q_OBJECT

public:
    /// Whether the window's frames set the rhythm that the program's work between frames keeps to
    /// (`FrameRhythm`): the main window's do, a small window's inside it do not.
    enum class Rhythm { Sets, Follows };

    explicit FramePacer(QQuickWindow& window, Rhythm rhythm = Rhythm::Sets);

    /// The shortest time between two frames, from the display's refresh rate.
    [[nodiscard]] std::chrono::nanoseconds interval() const;

private:
    /// What the thread that draws and the UI thread share. The connections hold it too, so that a frame
    /// that is being drawn as the pacer goes still finds it.
    struct Beat;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void useScreen(QScreen* screen);

    const std::shared_ptr<Beat> beat;
};

} // namespace lb
