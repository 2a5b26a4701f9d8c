#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace lb {

/// A layer's resolved picture as the thread that draws read it back: its texels in the texture's own row
/// order, premultiplied, with the driver that made them. Shown again, it gives the layer's pixels without
/// drawing the layer, which a software renderer pays for with programs that it compiles afresh every run.
struct LayerPicture {
    /// Format_RGBA8888_Premultiplied; its first row is the texture's first.
    QImage texels;
    /// The renderer and version that the graphics driver names: another driver may round otherwise.
    QString driver;
    /// The texture's rows run from the bottom of the picture up, as a layer drawn by OpenGL has them.
    bool upsideDown = false;
};

/// Everything but the driver that a layer's pixels depend on, as one text: the layered item's size in
/// pixels and the device pixel ratio, `look` (what the item draws: its colours, stroke and shape), and
/// the version of Qt that draws it.
[[nodiscard]] QString layerPictureKey(QSizeF size, qreal devicePixelRatio, const QString& look);

/// The file in `folder` that holds the picture of `key`.
[[nodiscard]] QString layerPicturePath(const QString& folder, const QString& key);

/// The picture stored for `key`; none when the file is missing, unreadable, cut short, or made for
/// another key. Whether its driver is the one drawing now is the caller's to check.
[[nodiscard]] std::optional<LayerPicture> readLayerPicture(const QString& path, const QString& key);

/// Replaces the file in one step. Throws `Error` when it cannot, leaving what was there.
void writeLayerPicture(const QString& path, const QString& key, const LayerPicture& picture);

} // namespace lb
