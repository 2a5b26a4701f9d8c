/*
 * Reads title, artist, album and the first embedded picture from an audio file through TagLib. The
 * texts come from the format-independent property map, while the picture is found by the concrete
 * file or tag type, since each keeps it differently. A file that cannot be opened throws, but one
 * without a readable tag gives empty tags.
 */
#include "audio/audio_tags.h"

#include "base/error.h"

#include <attachedpictureframe.h>
#include <fileref.h>
#include <flacfile.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <tfilestream.h>
#include <tpropertymap.h>
#include <wavfile.h>
#include <xiphcomment.h>

namespace lb {
namespace {

// Several values become one text: "A" and "B" give "A, B". Passing true asks for UTF-8, which
// fromStdString expects.
QString toText(const TagLib::StringList& values) {
    return QString::fromStdString(values.toString(", ").to8Bit(true)).trimmed();
}

TagLib::ByteVector firstPicture(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
    return pictures.isEmpty() ? TagLib::ByteVector() : pictures.front()->data();
}

TagLib::ByteVector firstPicture(const TagLib::ID3v2::Tag* tag) {
    if (!tag)
        return {};
    // A frame listed under this identifier may be of another class, so the cast passes over those
    // that hold no attached picture.
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        if (const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame))
            return picture->picture();
    }
    return {};
}

TagLib::ByteVector firstPicture(TagLib::File* file) {
    if (auto* mp3 = dynamic_cast<TagLib::MPEG::File*>(file))
        return firstPicture(mp3->ID3v2Tag());
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return firstPicture(wav->ID3v2Tag());
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
        return firstPicture(flac->pictureList());
    // Tested on the tag rather than the file class, so one branch serves the Ogg formats that use
    // this comment type.
    if (auto* oggComment = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag()))
        return firstPicture(oggComment->pictureList());
    return {};
}

} // namespace

AudioTags readAudioTags(const QString& path) {
    constexpr bool kReadOnly = true;
    constexpr bool kWithAudioProperties = false;

    // Declared before the FileRef, which reads through it without owning it, so the stream is
    // destroyed last.
    TagLib::FileStream stream(QFileInfo(path).filesystemFilePath().c_str(), kReadOnly);
    if (!stream.isOpen())
        throw Error("Cannot open " + path);
    const TagLib::FileRef file(&stream, kWithAudioProperties);
    if (file.isNull() || !file.tag())
        return {};

    // Unlike `tag`, this also covers the INFO chunk of a WAV file.
    TagLib::PropertyMap properties = file.file()->properties();
    const TagLib::ByteVector picture = firstPicture(file.file());
    // A missing property yields an empty list and so an empty text. The QByteArray copies the
    // picture's bytes, which therefore outlive the local vector.
    return {
        .title = toText(properties["TITLE"]),
        .artist = toText(properties["ARTIST"]),
        .album = toText(properties["ALBUM"]),
        .picture = QByteArray(picture.data(), picture.size()),
    };
}

} // namespace lb
