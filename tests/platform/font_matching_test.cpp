#include "platform/font_matching.h"

#include "support/project_paths.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <memory>

namespace lb::test {
namespace {

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

/// What Qt asks for when it loads a font: the family, the face's file and index, and the size.
Pattern request(const FcChar8* family, const FcChar8* file, int index, double pixelSize) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, family);
    if (file) {
        FcPatternAddString(pattern.get(), FC_FILE, file);
        FcPatternAddInteger(pattern.get(), FC_INDEX, index);
    }
    FcPatternAddDouble(pattern.get(), FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

/// Whether the search gives what the library's own search over every face gives.
testing::AssertionResult matchesAsTheLibraryDoes(const Pattern& pattern) {
    static const auto own = reinterpret_cast<decltype(&FcFontMatch)>(dlsym(RTLD_NEXT, "FcFontMatch"));
    FcResult ownResult = FcResultNoMatch;
    FcResult result = FcResultNoMatch;
    const Pattern expected(own(nullptr, pattern.get(), &ownResult));
    const Pattern found(FcFontMatch(nullptr, pattern.get(), &result));
    if (result == ownResult && (expected ? found && FcPatternEqual(expected.get(), found.get()) : !found))
        return testing::AssertionSuccess();
    FcChar8* asked = FcNameUnparse(pattern.get());
    testing::AssertionResult failure = testing::AssertionFailure() << "for " << asked;
    FcStrFree(asked);
    return failure;
}

/// The library keeps its configuration until it is let go, as Qt does when it has done with its fonts.
class FontMatching : public testing::Test {
protected:
    FontMatching() { matchFontsWithinTheirFile(); }
    ~FontMatching() override { FcFini(); }
};

} // namespace

TEST_F(FontMatching, FindsWhatTheWholeSearchFindsForEveryInstalledFaceAndTheApplicationsOwnFont) {
    const QByteArray ownFont = sourcePath("assets/fonts/Anta-Regular.ttf").toUtf8();
    ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(ownFont.constData())));

    bool ownFontFound = false;
    for (const FcSetName kind : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* faces = FcConfigGetFonts(nullptr, kind);
        for (int i = 0; faces && i < faces->nfont; ++i) {
            FcChar8 *family = nullptr, *file = nullptr;
            int index = 0;
            if (FcPatternGetString(faces->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch ||
                FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(faces->fonts[i], FC_INDEX, 0, &index);
            ownFontFound |= ownFont == reinterpret_cast<const char*>(file);
            EXPECT_TRUE(matchesAsTheLibraryDoes(request(family, file, index, 13)));
        }
    }
    ASSERT_TRUE(ownFontFound);

    const auto* anta = reinterpret_cast<const FcChar8*>("Anta");
    const auto* ownFile = reinterpret_cast<const FcChar8*>(ownFont.constData());
    for (const double size : {1.0, 6.0, 11.5, 29.0, 63.0, 100.0})
        for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD, FC_WEIGHT_BLACK}) {
            Pattern pattern = request(anta, ownFile, 0, size);
            FcPatternDel(pattern.get(), FC_WEIGHT);
            FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
            EXPECT_TRUE(matchesAsTheLibraryDoes(pattern));
        }
}

// The faces are looked up by their file, so that a font's set-up does not go through all of them. The
// library's faces change under that when the application adds its own, and when it is let go and begun
// again, as between two windows' worth of Qt in one process.
TEST_F(FontMatching, KeepsFindingWhatTheWholeSearchFindsAsTheFacesChange) {
    const QByteArray ownFont = sourcePath("assets/fonts/Anta-Regular.ttf").toUtf8();
    const auto* ownFile = reinterpret_cast<const FcChar8*>(ownFont.constData());
    const auto* anta = reinterpret_cast<const FcChar8*>("Anta");
    const auto* noto = reinterpret_cast<const FcChar8*>("Noto Sans");
    const auto installedFile = [&] {
        FcResult result = FcResultNoMatch;
        const Pattern found(FcFontMatch(nullptr, request(noto, nullptr, 0, 12).get(), &result));
        FcChar8* file = nullptr;
        FcPatternGetString(found.get(), FC_FILE, 0, &file);
        return QByteArray(reinterpret_cast<const char*>(file));
    };
    const QByteArray installed = installedFile();
    ASSERT_FALSE(installed.isEmpty());
    const auto* installedName = reinterpret_cast<const FcChar8*>(installed.constData());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first configuration" : "after the library was let go");
        EXPECT_TRUE(matchesAsTheLibraryDoes(request(noto, installedName, 0, 12)));
        EXPECT_TRUE(matchesAsTheLibraryDoes(request(anta, ownFile, 0, 12)));
        ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, ownFile));
        EXPECT_TRUE(matchesAsTheLibraryDoes(request(anta, ownFile, 0, 12)));
        EXPECT_TRUE(matchesAsTheLibraryDoes(request(noto, installedName, 0, 30)));
        if (round == 0)
            FcFini();
    }
}

TEST_F(FontMatching, LeavesARequestWithoutAnInstalledFileToTheWholeSearch) {
    const auto* family = reinterpret_cast<const FcChar8*>("Noto Sans");
    EXPECT_TRUE(matchesAsTheLibraryDoes(request(family, nullptr, 0, 12)));
    EXPECT_TRUE(matchesAsTheLibraryDoes(
        request(family, reinterpret_cast<const FcChar8*>("/nowhere/NotoSans-Regular.ttf"), 0, 12)));
}

} // namespace lb::test
