#pragma once

#include "online/updates/update_service.h"
#include "ui/screens/updates/update_prompt.h"

namespace lb {

/// Offers a new release of the application. Accepting it ends the program.
class UpdateDialog : public UpdatePrompt {
    Q_OBJECT

public:
    explicit UpdateDialog(const UpdateInfo& update);

private:
    QCoro::Task<> startUpdate(std::stop_token stop) override;

    UpdateInfo update;
};

} // namespace lb
