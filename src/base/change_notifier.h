#pragma once

#include <QObject>

namespace lb {

/// Holds state for the screens and says so after every change.
class ChangeNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void changed();

protected:
    void notifyListeners() { emit changed(); }
};

} // namespace lb
