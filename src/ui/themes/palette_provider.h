#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "ui/themes/app_palettes.h"

namespace lb {

/// Holds and stores the chosen palette, and keeps `Theme` on it. `AppPalettes::all` lists the choices.
class PaletteProvider : public ChangeNotifier, public AppWide<PaletteProvider> {
public:
    /// The choice that follows the desktop's light or dark mode.
    static constexpr auto kSystem = "system";

    /// Reads the stored choice and shows it at once.
    PaletteProvider();

    /// `kSystem` or a palette's id.
    [[nodiscard]] const QString& paletteName() const { return name; }
    [[nodiscard]] const Palette& currentPalette() const;
    /// What `kSystem` stands for at the moment.
    [[nodiscard]] static const Palette& systemPalette();

    /// Ignores an unknown name. A choice that cannot be stored still holds for this run.
    void setPalette(const QString& paletteName);

private:
    void loadSavedPalette();
    void apply();

    QString name = kSystem;
};

} // namespace lb
