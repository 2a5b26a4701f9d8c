#pragma once

// Macros, because the resource compiler reads this file too.
#define IDI_APP_ICON 101
