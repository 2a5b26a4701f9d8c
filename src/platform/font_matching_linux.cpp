#include "platform/font_matching.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <dlfcn.h>
#include <memory>
#include <string_view>

namespace lb {
namespace {

std::atomic<bool> withinTheirFile = false;

using Match = FcPattern* (*)(FcConfig*, FcPattern*, FcResult*);

/// The library's own search, which the definition below stands in front of.
Match ownMatch() {
    static const auto own = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    return own;
}

struct FontSetRelease {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSet = std::unique_ptr<FcFontSet, FontSetRelease>;

std::string_view text(const FcChar8* characters) {
    return reinterpret_cast<const char*>(characters);
}

/// The installed and the application's faces that come from `file`, in the order in which the library
/// itself weighs them, since the first of two equal faces wins.
FontSet facesOf(FcConfig* config, const FcChar8* file) {
    FontSet faces(FcFontSetCreate());
    for (const FcSetName kind : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(config, kind);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* faceFile = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &faceFile) == FcResultMatch &&
                text(faceFile) == text(file)) {
                FcPatternReference(set->fonts[i]);
                FcFontSetAdd(faces.get(), set->fonts[i]);
            }
        }
    }
    return faces;
}

} // namespace

void matchFontsWithinTheirFile() {
    withinTheirFile = true;
}

} // namespace lb

// Stands in for the library's function for the whole process, Qt's calls included. The file comes first
// among what the search weighs, so when a face of the named file is installed, the best of those faces is
// the best of all; the rendering settings are then worked out from it exactly as the library would.
extern "C" [[gnu::visibility("default")]] FcPattern* FcFontMatch(FcConfig* config, FcPattern* pattern,
                                                                 FcResult* result) {
    FcChar8* file = nullptr;
    if (lb::withinTheirFile && FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch)
        if (const lb::FontSet faces = lb::facesOf(config, file); faces->nfont > 0) {
            FcFontSet* sets[] = {faces.get()};
            return FcFontSetMatch(config, sets, 1, pattern, result);
        }
    if (const lb::Match own = lb::ownMatch())
        return own(config, pattern, result);
    *result = FcResultNoMatch;
    return nullptr;
}
