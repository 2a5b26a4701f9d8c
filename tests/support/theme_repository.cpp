/*
 * Serves a small repository with two themes and sets itself as the address that the build uses.
 * The constructor registers all routes with fixed replies, and `picture` draws the plain images
 * for them.
 */
#include "support/theme_repository.h"

#include "platform/build_settings.h"

#include <QBuffer>
#include <QImage>

namespace lb::test {

ThemeRepository::ThemeRepository() {
    BuildSettings::set("theme_repository_url", address());
    // The manifest names its previews as .png, but only Neon's is served, and as .webp. Paper's
    // "ai" is false here, while its own theme.json below says "Yes " with a trailing space.
    on("GET /manifest.json", Reply{.body = R"({"themes": [
        {"name": "Neon", "folder": "neon", "preview": "previews/neon.png"},
        {"name": "Paper", "folder": "paper", "preview": "previews/paper.png", "ai": false}]})"});
    on("GET /previews/neon.webp", Reply{.body = picture(Qt::darkMagenta)});
    on("GET /themes/paper/theme.json", Reply::json({{"ai", "Yes "}}));
    on("GET /themes/neon/theme.json", Reply::json({{"version", 1}}));
    on("GET /themes/neon/logos/nes.webp", Reply{.body = picture(Qt::cyan)});
    on("GET /themes/neon/logos/snes.webp", Reply{.body = picture(Qt::yellow)});
    on("GET /themes/neon/backgrounds/nes.webp", Reply{.body = picture(Qt::darkMagenta)});
    on("GET /themes/neon/backgrounds/snes.gif",
       Reply{.body = QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==")});
}

QByteArray ThemeRepository::picture(const QColor& color) {
    QImage image(96, 32, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    // Writing WebP needs Qt's plugin for that format.
    image.save(&buffer, "webp");
    return buffer.data();
}

} // namespace lb::test
