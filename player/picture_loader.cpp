#include "player/picture_loader.h"

#include "player/media_file.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace kelto::player {

namespace {

QImage renderSvg(const QByteArray& svg, QSize size, QString& error) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        error = QStringLiteral("Invalid metafile");
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// libwmf plays the metafile into its SVG device, kept in memory.
QByteArray wmfToSvg(QByteArray data, QString& error) {
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api) wmf_api_destroy(api);
        error = QStringLiteral("Metafile reader unavailable");
        return {};
    }
    QByteArray svg;
    wmfD_Rect bbox{};
    wmf_svg_t* device = WMF_SVG_GetData(api);
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size()) == wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None) {
        unsigned int width = 0, height = 0;
        wmf_display_size(api, &width, &height, 72, 72);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = bbox;
        device->width = width ? width : 1;
        device->height = height ? height : 1;
        device->Description = nullptr;
        const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
        char* buffer = nullptr;
        unsigned long length = 0;
        if (device->out) wmf_stream_destroy(api, device->out, &buffer, &length);
        if (played && buffer) svg = QByteArray(buffer, static_cast<qsizetype>(length));
        // The memory stream's buffer comes from the API's allocator and goes with it.
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    if (svg.isEmpty()) error = QStringLiteral("Invalid metafile");
    return svg;
}

QByteArray emfToSvg(QByteArray data, QString& error) {
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray svg;
    if (emf2svg(data.data(), static_cast<size_t>(data.size()), &out, &length, &options) && out)
        svg = QByteArray(out, static_cast<qsizetype>(length));
    std::free(out);
    if (svg.isEmpty()) error = QStringLiteral("Invalid enhanced metafile");
    return svg;
}

}  // namespace

QImage loadPicture(const QString& path, PictureKind kind, QSize renderSize, QString& error) {
    std::string unusable;
    if (checkMediaFile(QFile::encodeName(path).toStdString(), unusable) == MediaFile::Unusable) {
        error = QString::fromLocal8Bit(unusable.c_str());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return {};
    }
    if (kind == PictureKind::Metafile || kind == PictureKind::EnhancedMetafile) {
        const QByteArray data = file.readAll();
        const QByteArray svg = kind == PictureKind::Metafile ? wmfToSvg(data, error) : emfToSvg(data, error);
        return svg.isEmpty() ? QImage() : renderSvg(svg, renderSize, error);
    }
    const char* format = kind == PictureKind::Bitmap ? "bmp" : kind == PictureKind::Icon ? "ico" : "jpeg";
    QImageReader reader(&file, format);
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

}  // namespace kelto::player
