#pragma once

#include "support/loopback_server.h"

#include <QColor>

namespace lb::test {

/// A theme-pack repository on loopback. Create it after the `Sandbox`: it sets the address.
///
/// "Neon" (folder "neon", version 1, with a preview) has a logo and a background for "nes", and a logo and
/// an animated background for "snes". "Paper" (folder "paper", generated) has no pictures at all.
class ThemeRepository : public LoopbackServer {
public:
    ThemeRepository();

    /// A picture of one colour.
    [[nodiscard]] static QByteArray picture(const QColor& color);
};

} // namespace lb::test
