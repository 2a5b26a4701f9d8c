/*
 * Holds the built-in palettes in one constant table and looks them up by id. Colours are written
 * as 0xAARRGGBB, so the shadow 0x1A000000 is black at 26/255, about 10 percent, while 0xFF000000
 * is solid. The first row doubles as the fallback and has to stay "lbdark". The initialisers must
 * follow the field order of Palette, and a colour left out would become 0, which is fully
 * transparent. PaletteProvider relies on the ids "lbdark" and "lblight" when it follows the
 * platform's brightness.
 */
#include "ui/themes/app_palettes.h"

#include <algorithm>

namespace lb::AppPalettes {
namespace {

// clang-format off
constexpr Palette kPalettes[] = {
    {.id = "lbdark", .displayName = "LB Dark", .dark = true,
     .primary = 0xFF8183C9, .onPrimary = 0xFF252029, .secondary = 0xFF30D1A1, .onSecondary = 0xFF252029,
     .error = 0xFFFF5252, .onError = 0xFF252029, .tertiary = 0xFFCCD3F7, .onTertiary = 0xFF252029,
     .surface = 0xFF282537, .onSurface = 0xFF9B9BB4, .outline = 0xFF50495A, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF1E1D24, .page = 0xFF1E1D24,
     .batteryLow = 0xFFE53E3E, .batteryMedium = 0xFFFFB84D, .batteryFull = 0xFF30D1A1, .batteryPower = 0xFF4A90B8},
    {.id = "lblight", .displayName = "LB Light", .dark = false,
     .primary = 0xFF7273AC, .onPrimary = 0xFFFFFFFF, .secondary = 0xFF32BB92, .onSecondary = 0xFFFFFFFF,
     .error = 0xFFFF5252, .onError = 0xFFFFFFFF, .tertiary = 0xFF464158, .onTertiary = 0xFFC2C0D5,
     .surface = 0xFFD7D4DD, .onSurface = 0xFF5A5875, .outline = 0xFFE0E0E0, .shadow = 0x1A000000,
     .background = 0xFFFFFFFF, .onBackground = 0xFF000000, .card = 0xFFC2C0D5, .page = 0xFFC2C0D5,
     .batteryLow = 0xFFDC2626, .batteryMedium = 0xFFD16003, .batteryFull = 0xFF32BB92, .batteryPower = 0xFF0284C7},
    {.id = "oled", .displayName = "OLED", .dark = true,
     .primary = 0xFF7273AC, .onPrimary = 0xFF000000, .secondary = 0xFF30D1A1, .onSecondary = 0xFF000000,
     .error = 0xFFFF5861, .onError = 0xFF000000, .tertiary = 0xFFFFFFFF, .onTertiary = 0xFF7E7E7E,
     .surface = 0xFF181818, .onSurface = 0xFFAFAFAF, .outline = 0xFF3B3B3B, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF000000, .page = 0xFF000000,
     .batteryLow = 0xFFEF4444, .batteryMedium = 0xFFF59E0B, .batteryFull = 0xFF10B981, .batteryPower = 0xFF3B82F6},
    {.id = "valentine", .displayName = "Valentine", .dark = false,
     .primary = 0xFFE75A95, .onPrimary = 0xFFFFFFFF, .secondary = 0xFFA193D1, .onSecondary = 0xFFFFFFFF,
     .error = 0xFFFF5252, .onError = 0xFFFFFFFF, .tertiary = 0xFFE26A9C, .onTertiary = 0xFFCF5588,
     .surface = 0xFFFFE6E6, .onSurface = 0xFFE75A95, .outline = 0xFFFF77B0, .shadow = 0xFF944967,
     .background = 0xFFFFFFFF, .onBackground = 0xFF000000, .card = 0xFFFFE6E6, .page = 0xFFFFE6E6,
     .batteryLow = 0xFFDC2626, .batteryMedium = 0xFFD16003, .batteryFull = 0xFF2D8C3C, .batteryPower = 0xFF0284C7},
    {.id = "sand", .displayName = "Sand Light", .dark = false,
     .primary = 0xE10083A4, .onPrimary = 0xFFE9E9E9, .secondary = 0xFF00ADD8, .onSecondary = 0xFFE9E9E9,
     .error = 0xFFE74C3C, .onError = 0xFFE9E9E9, .tertiary = 0xFF3B536B, .onTertiary = 0xFFBDC3C7,
     .surface = 0xFFEBE2CA, .onSurface = 0xFF3B536B, .outline = 0xFFD1D1D1, .shadow = 0x1F000000,
     .background = 0xFFFFFFFF, .onBackground = 0xFF000000, .card = 0xFFDFD5B7, .page = 0xFFDFD5B7,
     .batteryLow = 0xFFDC2626, .batteryMedium = 0xFFD16003, .batteryFull = 0xFF2D8C3C, .batteryPower = 0xFF0284C7},
    {.id = "ember_dark", .displayName = "Ember Dark", .dark = true,
     .primary = 0xFFDD4C13, .onPrimary = 0xFF1E1E1E, .secondary = 0xFFFF9100, .onSecondary = 0xFF000000,
     .error = 0xFFFF5252, .onError = 0xFF2E084D, .tertiary = 0xFFEBD7D3, .onTertiary = 0xFFDD4C13,
     .surface = 0xFF1E1E1E, .onSurface = 0xFFEBD7D3, .outline = 0xFF333333, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF1E1E1E, .page = 0xFF121212,
     .batteryLow = 0xFFFF5252, .batteryMedium = 0xFFFF9100, .batteryFull = 0xFF00E5FF, .batteryPower = 0xFF90A4AE},
    {.id = "dracula", .displayName = "Dracula", .dark = true,
     .primary = 0xFFBD93F9, .onPrimary = 0xFF262626, .secondary = 0xFFFF79C6, .onSecondary = 0xFF262626,
     .error = 0xFFFF5555, .onError = 0xFF262626, .tertiary = 0xFF8BE9FD, .onTertiary = 0xFF262626,
     .surface = 0xFF363949, .onSurface = 0xFFF8F8F2, .outline = 0xFF7A7A7A, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF282A36, .page = 0xFF282A36,
     .batteryLow = 0xFFFF5555, .batteryMedium = 0xFFF1FA8C, .batteryFull = 0xFF50FA7B, .batteryPower = 0xFF8BE9FD},
    {.id = "nord", .displayName = "Nord", .dark = true,
     .primary = 0xFF81A1C1, .onPrimary = 0xFF2E3440, .secondary = 0xFF88C0D0, .onSecondary = 0xFF2E3440,
     .error = 0xFFBF616A, .onError = 0xFF2E3440, .tertiary = 0xFFD8DEE9, .onTertiary = 0xFF3B4252,
     .surface = 0xFF3B4252, .onSurface = 0xFFD8DEE9, .outline = 0xFF4C566A, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF2E3440, .page = 0xFF2E3440,
     .batteryLow = 0xFFBF616A, .batteryMedium = 0xFFEBCB8B, .batteryFull = 0xFFA3BE8C, .batteryPower = 0xFF88C0D0},
    {.id = "gruvbox", .displayName = "Gruvbox", .dark = true,
     .primary = 0xFFD79921, .onPrimary = 0xFF282828, .secondary = 0xFF98971A, .onSecondary = 0xFF282828,
     .error = 0xFFCC241D, .onError = 0xFF282828, .tertiary = 0xFF458588, .onTertiary = 0xFFFBF1C7,
     .surface = 0xFF3C3836, .onSurface = 0xFFEBDBB2, .outline = 0xFF665C54, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF282828, .page = 0xFF282828,
     .batteryLow = 0xFFCC241D, .batteryMedium = 0xFFD79921, .batteryFull = 0xFF98971A, .batteryPower = 0xFF458588},
    {.id = "tokyo_night", .displayName = "Tokyo Night", .dark = true,
     .primary = 0xFF7AA2F7, .onPrimary = 0xFF1A1B26, .secondary = 0xFF9ECE6A, .onSecondary = 0xFF1A1B26,
     .error = 0xFFF7768E, .onError = 0xFF1A1B26, .tertiary = 0xFF7DCFFF, .onTertiary = 0xFF1A1B26,
     .surface = 0xFF24283B, .onSurface = 0xFFC0CAF5, .outline = 0xFF414868, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF1A1B26, .page = 0xFF1A1B26,
     .batteryLow = 0xFFF7768E, .batteryMedium = 0xFFE0AF68, .batteryFull = 0xFF9ECE6A, .batteryPower = 0xFF7DCFFF},
    {.id = "solarized_light", .displayName = "Solarized Light", .dark = false,
     .primary = 0xFF268BD2, .onPrimary = 0xFFFDF6E3, .secondary = 0xFF2AA198, .onSecondary = 0xFFFDF6E3,
     .error = 0xFFDC322F, .onError = 0xFFFDF6E3, .tertiary = 0xFF859900, .onTertiary = 0xFFFDF6E3,
     .surface = 0xFFEEE8D5, .onSurface = 0xFF657B83, .outline = 0xFF93A1A1, .shadow = 0x1A000000,
     .background = 0xFFFFFFFF, .onBackground = 0xFF000000, .card = 0xFFFDF6E3, .page = 0xFFFDF6E3,
     .batteryLow = 0xFFDC322F, .batteryMedium = 0xFFB58900, .batteryFull = 0xFF859900, .batteryPower = 0xFF268BD2},
    {.id = "one_light", .displayName = "One Light", .dark = false,
     .primary = 0xFF4078F2, .onPrimary = 0xFFFFFFFF, .secondary = 0xFF50A14F, .onSecondary = 0xFFFFFFFF,
     .error = 0xFFE45649, .onError = 0xFFFFFFFF, .tertiary = 0xFFC18401, .onTertiary = 0xFFFFFFFF,
     .surface = 0xFFE5E5E6, .onSurface = 0xFF383A42, .outline = 0xFFA0A1A7, .shadow = 0x1A000000,
     .background = 0xFFFFFFFF, .onBackground = 0xFF000000, .card = 0xFFFAFAFA, .page = 0xFFFAFAFA,
     .batteryLow = 0xFFE45649, .batteryMedium = 0xFFC18401, .batteryFull = 0xFF50A14F, .batteryPower = 0xFF4078F2},
    {.id = "catppuccin", .displayName = "Catppuccin", .dark = true,
     .primary = 0xFFCBA6F7, .onPrimary = 0xFF1E1E2E, .secondary = 0xFFA6E3A1, .onSecondary = 0xFF1E1E2E,
     .error = 0xFFF38BA8, .onError = 0xFF1E1E2E, .tertiary = 0xFF89B4FA, .onTertiary = 0xFF1E1E2E,
     .surface = 0xFF313244, .onSurface = 0xFFCDD6F4, .outline = 0xFF585B70, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF1E1E2E, .page = 0xFF1E1E2E,
     .batteryLow = 0xFFF38BA8, .batteryMedium = 0xFFF9E2AF, .batteryFull = 0xFFA6E3A1, .batteryPower = 0xFF89B4FA},
    {.id = "solarized_dark", .displayName = "Solarized Dark", .dark = true,
     .primary = 0xFF268BD2, .onPrimary = 0xFF002B36, .secondary = 0xFF2AA198, .onSecondary = 0xFF002B36,
     .error = 0xFFDC322F, .onError = 0xFF002B36, .tertiary = 0xFF859900, .onTertiary = 0xFF002B36,
     .surface = 0xFF006680, .onSurface = 0xFF839496, .outline = 0xFF586E75, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF002B36, .page = 0xFF002B36,
     .batteryLow = 0xFFDC322F, .batteryMedium = 0xFFB58900, .batteryFull = 0xFF859900, .batteryPower = 0xFF268BD2},
    {.id = "palenight", .displayName = "Palenight", .dark = true,
     .primary = 0xFF82AAFF, .onPrimary = 0xFF292D3E, .secondary = 0xFFC3E88D, .onSecondary = 0xFF292D3E,
     .error = 0xFFF07178, .onError = 0xFF292D3E, .tertiary = 0xFF89DDFF, .onTertiary = 0xFF292D3E,
     .surface = 0xFF32374D, .onSurface = 0xFFA6ACCD, .outline = 0xFF4B5263, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF292D3E, .page = 0xFF292D3E,
     .batteryLow = 0xFFF07178, .batteryMedium = 0xFFFFCB6B, .batteryFull = 0xFFC3E88D, .batteryPower = 0xFF82AAFF},
    {.id = "horizon", .displayName = "Horizon", .dark = true,
     .primary = 0xFFEC6A88, .onPrimary = 0xFF16161C, .secondary = 0xFFFBC3A7, .onSecondary = 0xFF16161C,
     .error = 0xFFEC6A88, .onError = 0xFF16161C, .tertiary = 0xFFF7CCD2, .onTertiary = 0xFF252029,
     .surface = 0xFF363A49, .onSurface = 0xFFFADAD1, .outline = 0xFF3D3F4B, .shadow = 0xFF000000,
     .background = 0xFF121212, .onBackground = 0xFFFFFFFF, .card = 0xFF1C1E26, .page = 0xFF1C1E26,
     .batteryLow = 0xFFEC6A88, .batteryMedium = 0xFFFBC3A7, .batteryFull = 0xFF3FDAA4, .batteryPower = 0xFF3FC6DE},
};
// clang-format on

} // namespace

// The view covers the table itself, so reordering rows changes the order on offer, and a row added
// to the table appears without any count to update. The first row is the exception: moving it also
// changes what getPaletteDataByName() falls back to. The choice of following the platform is no
// row, so a caller that lists the palettes has to add it separately.
std::span<const Palette> all() {
    // The array converts to a span that carries its length, now 16. It has static storage, so the
    // span stays valid for the whole run and a caller may keep it.
    return kPalettes;
}

// Serves as the test for a known id as well as the lookup: PaletteProvider accepts a new or stored
// name by whether this returns null. An id that is renamed in the table therefore no longer
// matches what the settings hold, and the stored choice is passed over at the next start. The
// pointer leads into the constant table, so the caller neither frees it nor has to copy the row.
const Palette* find(const QString& id) {
    // Compares the id, not the display name, and minds upper and lower case: "oled" gives the
    // third row, "OLED" gives none, and neither does an empty string. The search stops at the
    // first match, so a second row with the same id could be listed by all() but never found here.
    // A linear pass is enough for a table this short.
    const auto* palette = std::ranges::find_if(kPalettes, [&](const Palette& each) { return id == each.id; });
    // Without a match the search returns the position past the last row, which must not be
    // dereferenced; callers get null instead, which they can test.
    return palette != std::end(kPalettes) ? palette : nullptr;
}

// For callers that need colours in any case and have no use for an error. The fallback is silent,
// so a misspelt id shows up only as the dark palette; whoever has to tell an unknown id from a
// known one calls find(). The reference stays valid for the whole run, as it refers to the
// constant table.
const Palette& getPaletteDataByName(const QString& id) {
    const Palette* palette = find(id);
    // The fallback goes by position, not by id. With "sand" the fifth row is returned; with "Sand
    // Light", which is a display name, the result is the first row. The same would happen to
    // "lblight" if its row were renamed: a bright platform would then get the dark palette without
    // any warning.
    return palette ? *palette : kPalettes[0];
}

} // namespace lb::AppPalettes
