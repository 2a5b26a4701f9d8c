#include "ui/widgets/texture_shader.h"

#include <QSGTextureMaterial>

#include <cstring>

namespace lb {

TextureShader::TextureShader(Blending blending) : blending(blending) {
    setShaderFileName(VertexStage, ":/shaders/fading_picture.vert.qsb");
    setShaderFileName(FragmentStage, ":/shaders/fading_picture.frag.qsb");
    setFlag(UpdatesGraphicsPipelineState);
}

bool TextureShader::updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) {
    // The uniform block of "fading_picture.vert" is the matrix alone.
    if (!state.isMatrixDirty())
        return false;
    std::memcpy(state.uniformData()->data(), state.combinedMatrix().constData(), 64);
    return true;
}

bool TextureShader::updateGraphicsPipelineState(RenderState& state, GraphicsPipelineState* pipeline,
                                                QSGMaterial*, QSGMaterial*) {
    pipeline->blendEnable = blending != Blending::Off;
    if (blending == Blending::ByOpacity) {
        pipeline->srcColor = GraphicsPipelineState::ConstantAlpha;
        pipeline->dstColor = GraphicsPipelineState::OneMinusConstantAlpha;
        pipeline->blendConstant = QColor::fromRgbF(0, 0, 0, state.opacity());
    } else if (blending == Blending::Premultiplied) {
        pipeline->srcColor = GraphicsPipelineState::One;
        pipeline->dstColor = GraphicsPipelineState::OneMinusSrcAlpha;
    }
    return true;
}

void TextureShader::updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                                       QSGMaterial*) {
    *texture = static_cast<QSGOpaqueTextureMaterial*>(material)->texture();
    if (*texture)
        (*texture)->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
}

QSGMaterialType* PremultipliedTextureMaterial::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* PremultipliedTextureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new TextureShader(TextureShader::Blending::Premultiplied);
}

} // namespace lb
