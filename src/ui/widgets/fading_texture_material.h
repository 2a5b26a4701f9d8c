#pragma once

#include <QSGTextureMaterial>

namespace lb {

/// Qt Quick's translucent texture material with the same pixels, drawn by a program that the software
/// renderer runs on its quick path for programs that only read textures and multiply: one that reads a
/// uniform, as Qt Quick's own does for its opacity, takes the general path, several times slower a pixel.
class FadingTextureMaterial : public QSGTextureMaterial {
public:
    [[nodiscard]] QSGMaterialType* type() const override;
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
};

} // namespace lb
