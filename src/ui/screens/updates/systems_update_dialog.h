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
    void fail();

    /// The new version is stored from then on, so a second download would find nothing to fetch.
    bool isDownloaded = false;
};

} // namespace lb
