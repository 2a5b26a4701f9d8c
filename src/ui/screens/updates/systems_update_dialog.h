#pragma once

#include "online/updates/systems_update_service.h"
#include "ui/screens/updates/update_prompt.h"

namespace lb {

/// Offers a newer catalogue of systems. When it closes as accepted, the catalogue has been rebuilt.
class SystemsUpdateDialog : public UpdatePrompt {
    Q_OBJECT

public:
    explicit SystemsUpdateDialog(const SystemsUpdateInfo& update);

private:
    QCoro::Task<> startUpdate(std::stop_token stop) override;
    void fail(const QString& message);

    /// What has arrived is stored from then on: a rebuild that failed is tried again without a download.
    bool isDownloaded = false;
    /// The definition files that did not arrive, which keep their earlier copy.
    QStringList missing;
};

} // namespace lb
