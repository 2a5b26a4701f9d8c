#pragma once

#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

class SystemGamesList;

/// Says that a system has no games, and offers to look in its sub-folders too.
class NoGamesPanel : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool recursiveScan MEMBER recursiveScan NOTIFY changed)
    Q_PROPERTY(bool scanning READ isScanning NOTIFY changed)
    Q_PROPERTY(QString scanStatus READ scanStatus NOTIFY changed)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY changed)
    Q_PROPERTY(QString scanStep READ scanStep NOTIFY changed)

public:
    explicit NoGamesPanel(SystemGamesList& list);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isScanning() const;
    [[nodiscard]] QString scanStatus() const;
    [[nodiscard]] double scanProgress() const;
    [[nodiscard]] QString scanStep() const;

    /// Stores the switch and scans the library.
    Q_INVOKABLE void setRecursiveScan(bool on) { storeAndScan(on); }
    Q_INVOKABLE void goBack();

signals:
    void changed();

private:
    void onShow() override;
    QCoro::Task<> storeAndScan(bool recursive);

    SystemGamesList& list;
    bool recursiveScan;
};

} // namespace lb
