#pragma once

#include <QImage>

class QSGTexture;

namespace lb {

// Steps of our own in a window's OpenGL context, for the thread that draws while that context is current.
// Each leaves the context's bindings as it found them; without an OpenGL context, each does nothing.

/// The renderer and the version that the driver names; empty without an OpenGL context.
[[nodiscard]] QString currentDriver();

/// The texels of a texture, premultiplied, in the texture's own row order, of `area` (rows counted in that
/// order) or of all of it; a null image where it cannot be read.
[[nodiscard]] QImage readTexels(QSGTexture& texture, QRect area = {});

/// Copies the texels of `from` into `into`, a texture made, or made again when `madeAt` is not their size,
/// in the layout of a picture uploaded from memory (blue, green, red, alpha), which a software renderer's
/// quick path reads, and which a texture that it drew into does not have. The texels go `margin` columns in
/// from its left edge, which are left as they are. Gives the texture copied into, or 0 where there is none;
/// the caller deletes it with `deleteTexture`.
[[nodiscard]] unsigned copyInUploadLayout(QSGTexture& from, unsigned into, QSize madeAt, int margin = 0);
void deleteTexture(unsigned texture);

/// Copies the texels of `from`, whole and unscaled, into `into` of the framebuffer being drawn (in its
/// rows' order), `turned` upside down or not. Where the two are textures of one layout and no scissor is
/// set, a software renderer copies them as memory.
void copyIntoDrawnFramebuffer(QSGTexture& from, const QRect& into, bool turned);

/// Has a software renderer make the vertex program that it draws its own copies between textures with:
/// the same for resolving a multisampled picture and for making a picture's smaller levels, compiled afresh
/// in every process. A mirrored copy of a few texels makes it with the smallest fragment program of those
/// copies. Costs tens of milliseconds the first time, on the thread that draws.
void makeCopyProgram();

} // namespace lb
