/*
 * Feeds randomly damaged pictures of five formats to both the still image decoder and the GIF
 * loader, whichever format they came from. The results are discarded: a run passes when both
 * return, or the loader throws an Error.
 */
#include "base/error.h"
#include "base/files.h"
#include "support/gif_files.h"
#include "support/mutator.h"
#include "support/scraper_server.h"
#include "support/test_support.h"
#include "ui/widgets/gif_animation.h"
#include "ui/widgets/image_decoder.h"

namespace lb::test {
namespace {

TEST(MutatedPictures, AreDecodedOrRefused) {
    const Sandbox sandbox;
    writeGif(sandbox.path("sample.gif"), {5, 0, 20});
    const QByteArrayList samples{readFile(sandbox.path("sample.gif")), ScraperServer::picture("png"),
                                 ScraperServer::picture("jpg"), ScraperServer::picture("webp"),
                                 ScraperServer::picture("bmp")};

    runMutations(600, [&](Mutator& mutator) {
        const QString path = sandbox.write("picture", mutator.mutate(mutator.oneOf(samples)));
        const ImageTarget target{
            .box = {64, 48}, .cover = mutator.below(2) == 0, .blur = mutator.below(2) ? 8 : 0};
        (void)decodeImageFile(path, target);
        // Only the GIF loader may refuse by throwing; an exception from the decoder above would
        // escape.
        try {
            // The undamaged GIF plays for 50 + 33 + 200 = 283 ms, so an hour makes the lookup wrap
            // round many times.
            if (const GifAnimation animation = GifAnimation::load(path); !animation.frames.isEmpty())
                (void)animation.at(1h);
        } catch (const Error&) {
        }
    });
}

} // namespace
} // namespace lb::test
