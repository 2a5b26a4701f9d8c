#include "platform/font_matching.h"

namespace lb {

// Windows has no such search: its fonts come from the system's own font service.
void matchFontsWithinTheirFile() {}

} // namespace lb
