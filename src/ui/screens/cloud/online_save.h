#pragma once

#include "models/lux_sync_models.h"

#include <QObject>

namespace lb {

/// A cloud file as the list and the deletion dialog show it.
struct OnlineSave {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)

public:
    [[nodiscard]] static OnlineSave of(const LuxSyncFile& file) {
        return {file.fileName,
                file.fileSizeFormatted() + " • " + file.createdAt.toLocalTime().date().toString(Qt::ISODate)};
    }

    QString name;
    QString detail;
};

} // namespace lb
