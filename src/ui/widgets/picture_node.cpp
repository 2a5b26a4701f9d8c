#include "ui/widgets/picture_node.h"

#include <algorithm>
#include <cstring>

namespace lb {
namespace {

/// The uniform block of "picture.vert" and "picture.frag".
struct Uniforms {
    float matrix[16];
    QVector4D tint;
    QVector2D centre;
    QVector2D halfSize;
    float radius;
    float opacity;
    float tinted;
};

class Shader : public QSGMaterialShader {
public:
    Shader() {
        setShaderFileName(VertexStage, ":/shaders/picture.vert.qsb");
        setShaderFileName(FragmentStage, ":/shaders/picture.frag.qsb");
    }

    bool updateUniformData(RenderState& state, QSGMaterial* material, QSGMaterial*) override {
        const PictureNode::Look& look = static_cast<PictureNode::Material*>(material)->look;
        const QVector2D halfSize(look.area.bottomRight() - look.area.center());
        Uniforms uniforms{
            .matrix = {},
            .tint =
                QVector4D(look.tint.redF(), look.tint.greenF(), look.tint.blueF(), 1) * look.tint.alphaF(),
            .centre = QVector2D(look.area.center()),
            .halfSize = halfSize,
            .radius = std::min({static_cast<float>(look.radius), halfSize.x(), halfSize.y()}),
            .opacity = state.opacity() * static_cast<float>(look.opacity),
            .tinted = look.tint.isValid() ? 1.0F : 0.0F,
        };
        std::memcpy(uniforms.matrix, state.combinedMatrix().constData(), sizeof uniforms.matrix);
        std::memcpy(state.uniformData()->data(), &uniforms, sizeof uniforms);
        return true;
    }

    void updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                            QSGMaterial*) override {
        *texture = static_cast<PictureNode::Material*>(material)->texture.get();
        (*texture)->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    }
};

} // namespace

QSGMaterialType* PictureNode::Material::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* PictureNode::Material::createShader(QSGRendererInterface::RenderMode) const {
    return new Shader;
}

PictureNode::PictureNode() {
    // The corners are worked out in the item's own coordinates, which merging nodes would lose.
    surface.setFlag(QSGMaterial::RequiresFullMatrix);
    setGeometry(&quad);
    setMaterial(&surface);
}

void PictureNode::setLook(const Look& look) {
    surface.look = look;
    surface.texture->setFiltering(look.smooth ? QSGTexture::Linear : QSGTexture::Nearest);
    surface.setFlag(QSGMaterial::Blending, surface.texture->hasAlphaChannel() || look.radius > 0 ||
                                               look.opacity < 1 || look.tint.isValid());
    QSGGeometry::updateTexturedRectGeometry(&quad, look.area, look.crop);
    markDirty(DirtyGeometry | DirtyMaterial);
}

} // namespace lb
