#pragma once

#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// What runs once when the main screen has opened. Every step that is left is skipped as soon as
/// `mainScreen` is no longer shown. Never throws.
QCoro::Task<> runUpdateSequence(Screen::Guard mainScreen);

} // namespace lb
