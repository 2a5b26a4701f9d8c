/*
 * Draws textures with a shader pair of its own, from the texture and settings that the base
 * material holds. The renderer groups nodes by type(), asks createShader() for the program, then
 * has it fill the uniform block and prepare the texture before drawing.
 */
#include "ui/widgets/fading_texture_material.h"

#include <QSGMaterialShader>
#include <QSGTexture>

#include <cstring>

namespace lb {
namespace {

class FadingTextureShader : public QSGMaterialShader {
public:
    FadingTextureShader() {
        setShaderFileName(VertexStage, ":/shaders/fading_texture.vert.qsb");
        setShaderFileName(FragmentStage, ":/shaders/fading_texture.frag.qsb");
    }

    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        bool changed = false;
        if (state.isMatrixDirty()) {
            // The matrix takes bytes 0 to 63 of the uniform block and the opacity the four from
            // 64, so the block in both shaders must keep that layout.
            std::memcpy(state.uniformData()->data(), state.combinedMatrix().constData(), 16 * sizeof(float));
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(state.uniformData()->data() + 16 * sizeof(float), &opacity, sizeof opacity);
            changed = true;
        }
        // False tells the renderer that the uniform data is as it was.
        return changed;
    }

    void updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                            QSGMaterial*) override {
        auto* surface = static_cast<QSGOpaqueTextureMaterial*>(material);
        QSGTexture* shown = surface->texture();
        if (!shown)
            return;
        shown->setFiltering(surface->filtering());
        shown->setMipmapFiltering(surface->mipmapFiltering());
        shown->setAnisotropyLevel(surface->anisotropyLevel());
        shown->setHorizontalWrapMode(surface->horizontalWrapMode());
        shown->setVerticalWrapMode(surface->verticalWrapMode());
        // Queues any pending upload, which must come before the draw that samples the texture.
        shown->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = shown;
    }
};

} // namespace

QSGMaterialType* FadingTextureMaterial::type() const {
    // The address is the identity: shared by all instances, it lets the renderer reuse one shader.
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* FadingTextureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new FadingTextureShader;
}

} // namespace lb
