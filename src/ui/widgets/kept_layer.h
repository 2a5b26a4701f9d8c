#pragma once

#include <QQuickItem>

#include <memory>

namespace lb {

struct LayerPicture;

/// Stands in for the layer of `layered` with the picture that the same layer made in an earlier run, read
/// back from its texture and kept in the cache folder. A multisampled layer is resolved by programs that a
/// software renderer compiles afresh in every process; the kept picture is drawn as the layer's texture
/// is, with the same texels, rows and filtering, so the screen is the same. `shown` says whether it stands
/// in: when it is false, `layered` draws its layer as before, and its picture is read back after its
/// first frame and kept for the next run. A missing or damaged file, one made for another size, look or
/// version of Qt, or by another driver, leaves the layer to draw.
class KeptLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    /// The item whose layer is kept. It fills this item.
    Q_PROPERTY(QQuickItem* layered MEMBER layered NOTIFY layeredChanged)
    /// What the layered item draws, as far as its pixels depend on it: colours, stroke, shape.
    Q_PROPERTY(QString look MEMBER look NOTIFY lookChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    explicit KeptLayer(QQuickItem* parent = nullptr);
    ~KeptLayer() override;

    [[nodiscard]] bool isShown() const { return picture != nullptr; }
    /// What the shown or kept picture is stored under; empty until the item is shown in a window.
    [[nodiscard]] const QString& pictureKey() const { return key; }
    /// The file of that picture.
    [[nodiscard]] QString picturePath() const;
    /// Whether a picture is kept, in this run or in the cache folder, for what this item would show in the
    /// window of `place`. It asks without drawing, and this item need not be shown, nor in a window.
    Q_INVOKABLE bool hasPictureIn(QQuickItem* place) const;

    /// Forgets the pictures read or made so far, as a new run of the program would start.
    static void forgetKnown();

    struct Capture;

signals:
    void layeredChanged();
    void lookChanged();
    void shownChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;
    void updatePolish() override;

private:
    void refresh();
    void fallBack();
    void newCapture(std::shared_ptr<Capture> next);
    void captureOn(QQuickWindow* window);

    QQuickItem* layered = nullptr;
    QString look;
    QString key;
    std::shared_ptr<const LayerPicture> picture;
    std::shared_ptr<Capture> capture;
    /// Whether the items have been polished since `capture` was made, so that the layer draws its look.
    bool capturePolished = false;
    /// The picture of the node, which the thread that draws keeps while the UI thread waits for it.
    std::shared_ptr<const LayerPicture> drawn;
    QMetaObject::Connection afterRendering;
};

} // namespace lb
