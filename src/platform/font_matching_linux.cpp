#include "platform/font_matching.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <atomic>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

constexpr std::array kFaceSets{FcSetSystem, FcSetApplication};

/// Where each file's faces stand among the installed and the application's faces, in the order in which
/// the library itself weighs them, since the first of two equal faces wins. Looking through two thousand
/// faces for one file took longer than the rest of a font's set-up, and Qt does it for every size and
/// weight of a font on every thread that uses it.
class FacesByFile {
public:
    /// The faces themselves are always taken from the sets as they are now: a place that no longer holds a
    /// face of the file, or sets that have grown or been replaced, have the places found again.
    FontSet facesOf(FcConfig* config, std::string_view file) {
        const std::scoped_lock lock(mutex);
        const Sets sets = setsOf(config);
        if (sets != indexed)
            index(sets);
        FontSet faces = placed(sets, file);
        if (!faces) {
            index(sets);
            faces = placed(sets, file);
        }
        // Only sets changed by another thread in the meantime leave none, and the library's search answers.
        return faces ? std::move(faces) : FontSet(FcFontSetCreate());
    }

private:
    struct Place {
        size_t set;
        int face;
    };

    struct Sets {
        FcConfig* config = nullptr;
        std::array<const FcFontSet*, kFaceSets.size()> sets{};
        std::array<int, kFaceSets.size()> sizes{};

        bool operator==(const Sets&) const = default;
    };

    static Sets setsOf(FcConfig* config) {
        Sets sets{.config = config};
        for (size_t set = 0; set < kFaceSets.size(); ++set) {
            sets.sets[set] = FcConfigGetFonts(config, kFaceSets[set]);
            sets.sizes[set] = sets.sets[set] ? sets.sets[set]->nfont : 0;
        }
        return sets;
    }

    static const FcChar8* fileOf(const FcPattern* face) {
        FcChar8* file = nullptr;
        return FcPatternGetString(face, FC_FILE, 0, &file) == FcResultMatch ? file : nullptr;
    }

    void index(const Sets& sets) {
        places.clear();
        for (size_t set = 0; set < sets.sets.size(); ++set)
            for (int face = 0; face < sets.sizes[set]; ++face)
                if (const FcChar8* file = fileOf(sets.sets[set]->fonts[face]))
                    places[std::string(text(file))].push_back({set, face});
        indexed = sets;
    }

    /// Null when a place is out of date.
    FontSet placed(const Sets& sets, std::string_view file) const {
        FontSet faces(FcFontSetCreate());
        const auto found = places.find(file);
        if (found == places.end())
            return faces;
        for (const Place& place : found->second) {
            if (place.face >= sets.sizes[place.set])
                return nullptr;
            FcPattern* face = sets.sets[place.set]->fonts[place.face];
            if (const FcChar8* faceFile = fileOf(face); !faceFile || text(faceFile) != file)
                return nullptr;
            FcPatternReference(face);
            FcFontSetAdd(faces.get(), face);
        }
        return faces;
    }

    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::mutex mutex;
    Sets indexed;
    std::unordered_map<std::string, std::vector<Place>, TextHash, std::equal_to<>> places;
};

FacesByFile& facesByFile() {
    static FacesByFile faces;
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
        if (const lb::FontSet faces = lb::facesByFile().facesOf(config, lb::text(file)); faces->nfont > 0) {
            FcFontSet* sets[] = {faces.get()};
            return FcFontSetMatch(config, sets, 1, pattern, result);
        }
    if (const lb::Match own = lb::ownMatch())
        return own(config, pattern, result);
    *result = FcResultNoMatch;
    return nullptr;
}
