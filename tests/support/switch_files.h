#pragma once

#include <QByteArray>

namespace lb::test {

inline const QByteArray kMadeUpKey = "a made-up key, of thirty-two b.!";

/// An ".nsp" and an ".xci" file of the title 0100ABCD00010000, sealed with `kMadeUpKey`.
[[nodiscard]] QByteArray switchPackage();
[[nodiscard]] QByteArray switchCard();

} // namespace lb::test
