import QtQuick
import QtMultimedia
import Lanternbay

// The player inside a PreviewVideo. There is one for each video.
VideoOutput {
    id: output

    required property PreviewVideo host
    readonly property GamePreview preview: host.preview
    readonly property bool paused: preview.paused

    function applyPause() {
        if (paused)
            player.pause();
        else
            player.play();
    }

    fillMode: host.cover ? VideoOutput.PreserveAspectCrop : VideoOutput.PreserveAspectFit
    objectName: "previewPlayer"

    Component.onCompleted: {
        player.source = host.source;
        applyPause();
    }
    Component.onDestruction: preview.playerClosed()
    onPausedChanged: applyPause()

    MediaDevices {
        id: devices
    }
    AudioOutput {
        id: speaker

        muted: output.preview.muted
    }
    MediaPlayer {
        id: player

        // An output with no device behind it would stall the picture too.
        audioOutput: devices.audioOutputs.length > 0 ? speaker : null
        loops: MediaPlayer.Infinite
        objectName: "playback"
        videoOutput: output

        onErrorOccurred: (error, errorString) => output.preview.playerFailed(errorString)
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia || mediaStatus === MediaPlayer.BufferedMedia)
                output.preview.playerOpened();
        }
    }
}
