#include "platform/process_detaching.h"

namespace lb::Processes {

// On Windows a program outlives the one that started it as it is.
void detach(QProcess&) {}

} // namespace lb::Processes
