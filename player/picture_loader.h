// Reads a location picture of one of the kinds the scripts may name.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "player/player_view.h"

namespace kelto::player {

// Metafiles have no pixel size of their own; they are drawn at renderSize.
// Returns a null image and sets error when the file cannot be read.
QImage loadPicture(const QString& path, PictureKind kind, QSize renderSize, QString& error);
// JPEG through libjpeg, straight into a 32-bit image (no image plugin).
// Fast trades a little accuracy for time, for a picture on the start path.
enum class JpegSpeed { Accurate, Fast };
QImage decodeJpeg(const QByteArray& data, QString& error, JpegSpeed speed = JpegSpeed::Accurate);

}  // namespace kelto::player
