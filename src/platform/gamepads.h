#pragma once

#include "base/app_wide.h"

#include <QBasicTimer>
#include <QList>
#include <QObject>

#include <map>
#include <memory>

union SDL_Event;

namespace lb {

struct PadInfo {
    QString id;
    QString name;
    /// "usb", "wireless" or "unknown".
    QString connection;
    QString driver;
    /// Four hexadecimal digits each, or empty.
    QString vendorId;
    QString productId;
    int buttonCount = 0;
    /// Buttons 0 to 10 are A, B, X, Y, LB, RB, Back, Start, L3, R3 and Guide. Otherwise the numbers are the
    /// pad's own.
    bool hasStandardLayout = false;
};

/// "button-N" is 0 or 1. The sticks "dwxpos", "dwypos" (left), "dwrpos" and "dwzpos" (right) run from 0 to
/// 65535. "pov" is the d-pad's angle in hundredths of a degree, clockwise from up, or 65535 when centred.
struct RawPadEvent {
    QString padId;
    QString key;
    double value = 0;
};

inline constexpr int kStickCentre = 32767;
inline constexpr int kPovCentred = 65535;

/// The connected game pads, which may come and go at any time.
class Gamepads : public QObject, public AppWide<Gamepads> {
    Q_OBJECT

public:
    /// Looks for pads a moment later, so that the search does not hold up the first frame.
    Gamepads();
    ~Gamepads() override;

    [[nodiscard]] QList<PadInfo> connected() const;

    /// Delivers whatever the pads have done since the last call. Runs by itself on a timer.
    void poll();

signals:
    void padEvent(const lb::RawPadEvent& event);
    void padRemoved(const QString& padId);

private:
    struct Pad;

    void timerEvent(QTimerEvent*) override;
    void handle(const SDL_Event& event);
    void add(int deviceIndex);
    void remove(int instanceId);

    std::map<int, std::unique_ptr<Pad>> pads;
    QBasicTimer pollTimer;
    bool isStarted = false;
};

} // namespace lb
