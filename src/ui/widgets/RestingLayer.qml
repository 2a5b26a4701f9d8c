import QtQuick
import Lanternbay

// Its children, drawn into a texture only when they change and copied from it, texel for pixel and
// unblended, while the layer rests on whole pixels at full opacity; as they are while it moves by
// fractions of a pixel or fades. They must be opaque over the whole layer and lie under whatever changes
// from frame to frame: a software renderer copies the texture at a fraction of what their own shapes
// cost, and throws away what lies under it.
Item {
    id: layer

    default property alias content: drawn.data
    // Whether it is copied at all: when not, its children are only drawn.
    property bool copies: true
    // Whether what turns inside it is lifted over the copy (`LayerCopy`): it is then copied only while
    // something turns.
    property alias liftsTurning: copy.liftsTurning
    // Whether what is lifted turns in a small window of its own over its box once the copy has rested, so
    // that the window draws no frames (`LayerCopy`).
    property alias turnsApart: copy.turnsApart
    // The enclosing resting layer while it rests, which alone this is then drawn into (`LayerCopy`).
    property alias intoLayer: copy.intoLayer
    readonly property alias resting: copy.resting

    Item {
        id: drawn

        anchors.fill: parent
    }
    ShaderEffectSource {
        id: texture

        hideSource: copy.resting
        smooth: false
        // Only while it copies: the layer's texture and its own view of every change to the children are
        // kept while it has an item.
        sourceItem: layer.copies ? drawn : null
        // A texel a pixel, the size rounded up.
        sourceRect: Qt.rect(0, 0, Math.ceil(drawn.width), Math.ceil(drawn.height))
        visible: false
    }
    LayerCopy {
        id: copy

        anchors.fill: parent
        source: texture
        visible: layer.copies
    }
}
