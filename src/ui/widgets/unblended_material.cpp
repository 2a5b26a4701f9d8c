/*
 * Supplies shaders that switch blending off for opaque textures and vertex colours. Their base
 * loads a pair of shaders by name, clears the blend state and copies the matrix; the two below it
 * add what their material needs, the texture with its sampling or the opacity. Each material has a
 * type of its own and makes the matching shader when Qt Quick asks for one.
 */
#include "ui/widgets/unblended_material.h"

#include <QSGMaterialShader>
#include <QSGTexture>

#include <cstring>

namespace lb {
namespace {

class UnblendedShader : public QSGMaterialShader {
public:
    explicit UnblendedShader(const QString& name) {
        // Has Qt Quick call `updateGraphicsPipelineState`; blending would otherwise stay as the
        // renderer set it.
        setFlag(UpdatesGraphicsPipelineState);
        setShaderFileName(VertexStage, ":/shaders/" + name + ".vert.qsb");
        setShaderFileName(FragmentStage, ":/shaders/" + name + ".frag.qsb");
    }

    bool updateGraphicsPipelineState(RenderState&, GraphicsPipelineState* state, QSGMaterial*,
                                     QSGMaterial*) override {
        // Read before it is cleared: where blending was off already, nothing is reported as
        // changed.
        const bool changed = state->blendEnable;
        state->blendEnable = false;
        return changed;
    }

protected:
    static bool updateMatrix(RenderState& state) {
        if (!state.isMatrixDirty())
            return false;
        // The matrix takes the first 64 bytes of the block in both shaders, so whatever a subclass
        // adds starts after them.
        std::memcpy(state.uniformData()->data(), state.combinedMatrix().constData(), 16 * sizeof(float));
        return true;
    }
};

class TextureShader : public UnblendedShader {
public:
    TextureShader() : UnblendedShader("unblended_texture") {}

    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        return updateMatrix(state);
    }

    void updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                            QSGMaterial*) override {
        // The cast holds because only `UnblendedTextureMaterial`, which derives from that class,
        // makes this shader.
        auto* surface = static_cast<QSGOpaqueTextureMaterial*>(material);
        QSGTexture* shown = surface->texture();
        if (!shown)
            return;
        // The sampling settings live on the texture, which nodes with other settings may share, so
        // this material's are put on it at each binding.
        shown->setFiltering(surface->filtering());
        shown->setMipmapFiltering(surface->mipmapFiltering());
        shown->setAnisotropyLevel(surface->anisotropyLevel());
        shown->setHorizontalWrapMode(surface->horizontalWrapMode());
        shown->setVerticalWrapMode(surface->verticalWrapMode());
        shown->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
        *texture = shown;
    }
};

class ColorShader : public UnblendedShader {
public:
    ColorShader() : UnblendedShader("unblended_color") {}

    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override {
        // Matrix and opacity change independently, so both are looked at before returning; leaving
        // after the first would lose the other.
        bool changed = updateMatrix(state);
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            // Written at byte 64, right behind the matrix, where the shader's block must have it.
            std::memcpy(state.uniformData()->data() + 16 * sizeof(float), &opacity, sizeof opacity);
            changed = true;
        }
        return changed;
    }
};

} // namespace

// Shaders are kept by type, so with the inherited one these nodes could be given Qt's blended
// program, or Qt's nodes this one.
QSGMaterialType* UnblendedTextureMaterial::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* UnblendedTextureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new TextureShader;
}

// Differs from the texture material's type too, as the two shaders take different uniforms and
// corners.
QSGMaterialType* UnblendedVertexColorMaterial::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* UnblendedVertexColorMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new ColorShader;
}

} // namespace lb
