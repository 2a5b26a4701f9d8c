/*
 * Reads, copies and deletes textures by direct OpenGL calls in the context that is current. A
 * texture is reached by attaching it to a temporary framebuffer, from which its texels are read,
 * copied into another texture or blitted; that framebuffer is deleted before the function returns.
 * Nothing is kept between calls, so a texture given out by copyInUploadLayout is the caller's to
 * pass in again or to delete. Failures show only as an empty result, a 0 or nothing drawn.
 */
#include "ui/widgets/opengl_steps.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QSGTexture>

#include <array>

namespace lb {

QString currentDriver() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return {};
    QOpenGLFunctions* gl = context->functions();
    const auto text = [gl](GLenum name) {
        return QString::fromLatin1(reinterpret_cast<const char*>(gl->glGetString(name)));
    };
    return text(GL_RENDERER) + " | " + text(GL_VERSION);
}

QImage readTexels(QSGTexture& texture, QRect area) {
    // Null when the scene graph does not draw with OpenGL, even if some context is current.
    auto* native = texture.nativeInterface<QNativeInterface::QSGOpenGLTexture>();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!native || !context)
        return {};
    QOpenGLFunctions* gl = context->functions();
    // The default argument is a null rectangle and stands for the whole texture. A given area must
    // lie inside the texture, as texels read from outside it are undefined.
    if (area.isNull())
        area = QRect(QPoint(), texture.textureSize());
    GLint bound = 0;
    gl->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, native->nativeTexture(),
                               0);
    QImage texels(area.size(), QImage::Format_RGBA8888_Premultiplied);
    if (gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Rows of four bytes a texel are whole words, as QImage lays them out.
        gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Row area.y() of the texture lands in the image's first line, so nothing is turned over
        // here. The call waits for the drawing queued before it, which makes it costly within a
        // frame.
        gl->glReadPixels(area.x(), area.y(), area.width(), area.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                         texels.bits());
    } else {
        // A null image tells the caller of the failure; the steps below still have to run, to put
        // the binding back.
        texels = {};
    }
    gl->glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    gl->glDeleteFramebuffers(1, &framebuffer);
    return texels;
}

unsigned copyInUploadLayout(QSGTexture& from, unsigned into, QSize madeAt, int margin) {
    auto* native = from.nativeInterface<QNativeInterface::QSGOpenGLTexture>();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // OpenGL ES takes blue-green-red-alpha bytes only into a texture of that format, which is not the
    // layout that this is for.
    if (!native || !context || context->isOpenGLES())
        return 0;
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    const QSize size = from.textureSize();
    // Errors left by others' steps are not this copy's; a lost context may keep giving one.
    for (int error = 0; error < 8 && gl->glGetError() != GL_NO_ERROR; ++error) {
    }
    // Just the read side is saved and changed: the framebuffer being drawn into stays bound
    // throughout.
    GLint reading = 0;
    GLint bound = 0;
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    GLuint texture = into;
    if (texture == 0)
        gl->glGenTextures(1, &texture);
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // The whole texture, margin included, and so what `madeAt` has to hold: a layer of 100 by 40
    // with a margin of 2 needs 102 by 40. Given as 100 by 40, it would get new storage at every
    // call.
    const QSize made(size.width() + margin, size.height());
    // Storage that already fits is used again, with its margin columns untouched. New storage
    // starts undefined, and the copy below does not fill the margin.
    if (into == 0 || madeAt != made)
        // Unsized, so that the driver keeps the bytes in the order given, as it does for an upload.
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, made.width(), made.height(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         nullptr);
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               native->nativeTexture(), 0);
    // Becomes false at the first step that fails, while the bindings are restored either way. The
    // copy needs both bindings made above: it reads from the framebuffer and writes to the bound
    // texture.
    bool readable = gl->glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (readable)
        gl->glCopyTexSubImage2D(GL_TEXTURE_2D, 0, margin, 0, 0, 0, size.width(), size.height());
    // A driver that refused the texture or the copy would leave a texture without the layer's texels.
    readable = readable && gl->glGetError() == GL_NO_ERROR;
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    gl->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    gl->glDeleteFramebuffers(1, &framebuffer);
    if (!readable) {
        // This deletes a texture that was passed in as well as a new one, so after a failed copy
        // the caller's old name must not be used.
        gl->glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

void copyIntoDrawnFramebuffer(QSGTexture& from, const QRect& into, bool turned) {
    auto* native = from.nativeInterface<QNativeInterface::QSGOpenGLTexture>();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!native || !context)
        return;
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    GLint reading = 0;
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    GLuint framebuffer = 0;
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               native->nativeTexture(), 0);
    // An incomplete framebuffer means that nothing is drawn, and the caller is not told.
    if (gl->glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        const QSize size = from.textureSize();
        // Swapped ends make the blit mirror the rows. With y 10 and height 40, turned, the target
        // runs from 50 to 10: the texture's first row lands in row 49 and its last in row 10.
        const int top = turned ? into.y() + into.height() : into.y();
        const int bottom = turned ? into.y() : into.y() + into.height();
        // `into` has to be as large as the texture: another size would stretch or drop texels, as
        // the nearest one is taken.
        gl->glBlitFramebuffer(0, 0, size.width(), size.height(), into.x(), top, into.x() + into.width(),
                              bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    gl->glDeleteFramebuffers(1, &framebuffer);
}

void deleteTexture(unsigned texture) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // The name must belong to this context or to one that shares its textures; in another it could
    // stand for a different texture.
    if (context && texture != 0)
        context->functions()->glDeleteTextures(1, &texture);
}

void makeCopyProgram() {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLExtraFunctions* gl = context->extraFunctions();
    GLint reading = 0;
    GLint drawing = 0;
    GLint texture = 0;
    gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    gl->glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    std::array<GLuint, 2> textures{};
    std::array<GLuint, 2> framebuffers{};
    gl->glGenTextures(2, textures.data());
    gl->glGenFramebuffers(2, framebuffers.data());
    // Side 0 is the source and side 1 the target. Their texels are never filled, since just the
    // act of copying matters and nobody looks at the result.
    for (const size_t side : {0U, 1U}) {
        gl->glBindTexture(GL_TEXTURE_2D, textures.at(side));
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffers.at(side));
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures.at(side), 0);
    }
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    // Upside down, so that it cannot be a plain copy of memory, and unscaled, so that it fetches texels
    // without filtering them: the renderer's cheapest drawn copy.
    gl->glBlitFramebuffer(0, 0, 2, 2, 0, 2, 2, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER in the loop replaced both the read and the draw side, so each is put
    // back from its own saved value.
    gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
    gl->glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    gl->glDeleteFramebuffers(2, framebuffers.data());
    gl->glDeleteTextures(2, textures.data());
}

} // namespace lb
