/*
 * Draws a textured rectangle with one fixed pair of shaders, where the blending chosen at
 * construction decides only how its pixels meet those beneath. The matrix goes into the uniform
 * block, the opacity, where it counts, into the pipeline's blend constant, and the texture comes
 * from the material each time it is bound. `PremultipliedTextureMaterial` makes the shader for the
 * premultiplied case, and `layOutRectangle` writes corners that fit it.
 */
#include "ui/widgets/texture_shader.h"

#include <QSGTextureMaterial>

#include <cstring>

namespace lb {

TextureShader::TextureShader(Blending blending) : blending(blending) {
    setShaderFileName(VertexStage, ":/shaders/fading_picture.vert.qsb");
    setShaderFileName(FragmentStage, ":/shaders/fading_picture.frag.qsb");
    // Without this flag Qt Quick does not call `updateGraphicsPipelineState`, and `blending` would
    // have no effect.
    setFlag(UpdatesGraphicsPipelineState);
}

bool TextureShader::updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) {
    // The uniform block of "fading_picture.vert" is the matrix alone.
    if (!state.isMatrixDirty())
        return false;
    // The 64 bytes are the matrix's 16 floats, column by column.
    std::memcpy(state.uniformData()->data(), state.combinedMatrix().constData(), 64);
    return true;
}

bool TextureShader::updateGraphicsPipelineState(RenderState& state, GraphicsPipelineState* pipeline,
                                                QSGMaterial*, QSGMaterial*) {
    pipeline->blendEnable = blending != Blending::Off;
    // At an opacity of 0.25 the colour is 0.25 of the texture plus 0.75 of what lies under it,
    // whatever the texture's alpha.
    if (blending == Blending::ByOpacity) {
        pipeline->srcColor = GraphicsPipelineState::ConstantAlpha;
        pipeline->dstColor = GraphicsPipelineState::OneMinusConstantAlpha;
        pipeline->blendConstant = QColor::fromRgbF(0, 0, 0, state.opacity());
    } else if (blending == Blending::Premultiplied) {
        // The colours already carry their alpha: a texel of alpha 0.25 is added in full to 0.75 of
        // what lies under it.
        pipeline->srcColor = GraphicsPipelineState::One;
        pipeline->dstColor = GraphicsPipelineState::OneMinusSrcAlpha;
    }
    // Reported as changed at every call, without a comparison, so that a new opacity is not
    // missed.
    return true;
}

void TextureShader::updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                                       QSGMaterial*) {
    *texture = static_cast<QSGOpaqueTextureMaterial*>(material)->texture();
    if (*texture)
        (*texture)->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
}

// Qt Quick tells by this address which materials share a shader; with the base class's type, nodes
// of the two could be drawn by each other's program.
QSGMaterialType* PremultipliedTextureMaterial::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* PremultipliedTextureMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new TextureShader(TextureShader::Blending::Premultiplied);
}

// The memory of `shape` is written as textured 2D points, so it must have been made with that
// layout, and it must be drawn as triangles: corners 0 to 2 are the upper left half, 3 to 5 the
// lower right.
void layOutRectangle(QSGGeometry& shape, const QRectF& area, const QRectF& texels) {
    shape.allocate(6);
    const auto left = static_cast<float>(area.left());
    const auto top = static_cast<float>(area.top());
    const auto right = static_cast<float>(area.right());
    const auto bottom = static_cast<float>(area.bottom());
    const auto s0 = static_cast<float>(texels.left());
    const auto t0 = static_cast<float>(texels.top());
    const auto s1 = static_cast<float>(texels.right());
    const auto t1 = static_cast<float>(texels.bottom());
    QSGGeometry::TexturedPoint2D* vertex = shape.vertexDataAsTexturedPoint2D();
    vertex[0].set(left, top, s0, t0);
    vertex[1].set(right, top, s1, t0);
    vertex[2].set(left, bottom, s0, t1);
    vertex[3].set(right, top, s1, t0);
    vertex[4].set(right, bottom, s1, t1);
    vertex[5].set(left, bottom, s0, t1);
    // Has the corners uploaded again where the geometry's upload pattern is not to do so always;
    // the caller must still mark its node's geometry dirty.
    shape.markVertexDataDirty();
}

} // namespace lb
