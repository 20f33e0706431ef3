#pragma once
// The sound and pictures of the runnable tree, made by the build rather than
// kept in the sources: the chat's message sound (16-bit PCM WAV) and the four
// 1-bit pictures of the idle animation (white = the brush colour).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace media {

// A short two-tone chime.
QByteArray MessageWav();

// A 1-bit BMP of the picture ("flake", "heart", "star", "flower"); empty for
// another name.
QByteArray SeasonPicture(const QString& name);
QStringList SeasonPictureNames();

// Writes Common/Sound/Message/Message.wav and
// Kalmora/Image/Background/Back/<name>.bmp under the program folder; false
// with a message on failure.
bool WriteMediaFiles(const QString& programFolder, QString* error);

} // namespace media
