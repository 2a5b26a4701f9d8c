/*
 * Shows a dialog of languages from a fixed table and reports the code of the chosen one. The
 * table's order ties everything together: `names`, `currentIndex` and `selectedIndex` all count
 * its rows, and `choose` turns a row back into a code.
 */
#include "ui/screens/settings/language_picker_overlay.h"

#include "audio/sfx_service.h"
#include "base/wrap_index.h"

namespace lb {
namespace {

struct Language {
    const char* code;
    const char* name;
};

constexpr Language kLanguages[] = {
    {"en", "English"},       {"es", "Español"},          {"ru", "Русский"},  {"zh", "简体中文"},
    {"zh_Hant", "繁體中文"}, {"pt", "Português"},        {"fr", "Français"}, {"de", "Deutsch"},
    {"it", "Italiano"},      {"id", "Bahasa Indonesia"}, {"ja", "日本語"},
};
constexpr int kCount = std::size(kLanguages);

// Gives -1 for a code that is not in the table; callers must handle that before indexing.
int indexOf(const QString& code) {
    const Language* found = std::ranges::find(kLanguages, code, &Language::code);
    return found == std::end(kLanguages) ? -1 : static_cast<int>(found - kLanguages);
}

} // namespace

// An unknown code leaves `currentIndex` at -1 but starts the selection on row 0. `currentIndex`
// must be initialised before `selectedIndex`, which is computed from it.
LanguagePickerOverlay::LanguagePickerOverlay(QPointF anchor, const QString& currentCode)
    : Screen("LanguagePickerView"), anchor(anchor), currentIndex(indexOf(currentCode)),
      selectedIndex(std::max(currentIndex, 0)) {}

// An unknown code is returned unchanged, so the label is not left blank.
QString LanguagePickerOverlay::displayName(const QString& code) {
    const int index = indexOf(code);
    return index < 0 ? code : kLanguages[index].name;
}

QStringList LanguagePickerOverlay::names() const {
    QStringList names;
    for (const Language& language : kLanguages)
        names.append(language.name);
    return names;
}

// `index` must be a valid table row, as it is not checked here.
void LanguagePickerOverlay::choose(int index) {
    SfxService::instance().playEnterSound();
    close(true);
    emit chosen(kLanguages[index].code);
}

void LanguagePickerOverlay::onShow() {
    takeInput("language_picker_overlay", {
                                             .onSelect = [this] { choose(selectedIndex); },
                                             .onBack = [this] { close(); },
                                             .onNavigateUp = [this] { move(-1); },
                                             .onNavigateDown = [this] { move(1); },
                                         });
}

void LanguagePickerOverlay::move(int step) {
    selectedIndex = wrapIndex(selectedIndex + step, kCount);
    emit selectionChanged();
}

} // namespace lb
