/*
 * Turns a picture file into a QImage by a route that depends on its kind. loadPicture checks and
 * opens the file; JPEG data goes through libjpeg into the image's own rows, metafiles are first
 * converted to SVG and then drawn at the wanted size, and bitmaps and icons go to Qt's reader. The
 * metafile libraries are opened on first use and shared from then on. Failure at any stage comes
 * back as a null image with the reason in error.
 */
#include "player/picture_loader.h"

#include "player/media_file.h"

#include <dlfcn.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <emf2svg.h>
#include <jpeglib.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace kelto::player {

namespace {

// The metafile readers pull in several libraries that most quests never
// need: they are opened at the first metafile, not at start-up.
struct MetafileReaders {
// The list is expanded twice, once to declare a pointer per function and once to look each one up,
// so a further libwmf function needs adding only here. decltype takes just the type from the
// header and does not make the player link against the library.
#define KELTO_WMF_FUNCTIONS(X)                                                                      \
    X(wmf_api_create)                                                                               \
    X(wmf_api_destroy) X(wmf_mem_open) X(wmf_mem_close) X(wmf_scan) X(wmf_display_size) X(wmf_play) \
        X(wmf_stream_create) X(wmf_stream_destroy) X(wmf_svg_function)
#define KELTO_DECLARE(name) decltype(&::name) name = nullptr;
    KELTO_WMF_FUNCTIONS(KELTO_DECLARE)
    decltype(&::emf2svg) emf2svg = nullptr;
#undef KELTO_DECLARE

    bool wmfReady = false, emfReady = false;

    // A library that is absent, or lacks one of the functions, leaves its ready flag false, and
    // callers must test that flag before using a pointer. The handles are not closed, because the
    // pointers are used for the rest of the run.
    MetafileReaders() {
        if (void* wmf = dlopen("libwmf-0.2.so.7", RTLD_NOW | RTLD_LOCAL)) {
            wmfReady = true;
#define KELTO_LOAD(name)                                        \
    name = reinterpret_cast<decltype(name)>(dlsym(wmf, #name)); \
    if (!name) wmfReady = false;
            KELTO_WMF_FUNCTIONS(KELTO_LOAD)
#undef KELTO_LOAD
        }
        if (void* emf = dlopen("libemf2svg.so.1", RTLD_NOW | RTLD_LOCAL)) {
            emf2svg = reinterpret_cast<decltype(emf2svg)>(dlsym(emf, "emf2svg"));
            emfReady = emf2svg != nullptr;
        }
    }
#undef KELTO_WMF_FUNCTIONS
};

const MetafileReaders& metafileReaders() {
    // A failed opening is remembered too: a library missing at the first metafile is not looked
    // for again.
    static const MetafileReaders readers;
    return readers;
}

// Qt's SVG image reader (a plugin, loaded on first use) draws the metafile at
// the size of the box.
QImage renderSvg(QByteArray svg, QSize size, QString& error) {
    QBuffer buffer(&svg);
    QImageReader reader(&buffer, "svg");
    // Set before read, so the vector drawing is rendered at this size instead of being scaled as
    // pixels afterwards.
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) error = QStringLiteral("Invalid metafile");
    return image;
}

// libwmf plays the metafile into its SVG device, kept in memory.
QByteArray wmfToSvg(QByteArray data, QString& error) {
    const MetafileReaders& lib = metafileReaders();
    if (!lib.wmfReady) {
        error = QStringLiteral("Metafile reader unavailable");
        return {};
    }
    wmfAPI_Options options{};
    options.function = lib.wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (lib.wmf_api_create(&api, flags, &options) != wmf_E_None) {
        // A failed create can still have set api, which then has to be released.
        if (api) lib.wmf_api_destroy(api);
        error = QStringLiteral("Metafile reader unavailable");
        return {};
    }
    QByteArray svg;
    wmfD_Rect bbox{};
    wmf_svg_t* device = WMF_SVG_GetData(api);
    // The order is fixed: the scan needs the opened data, and the size and the playing below need
    // the bounding box it finds.
    if (lib.wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), data.size()) == wmf_E_None &&
        lib.wmf_scan(api, 0, &bbox) == wmf_E_None) {
        unsigned int width = 0, height = 0;
        lib.wmf_display_size(api, &width, &height, 72, 72);
        device->out = lib.wmf_stream_create(api, nullptr);
        device->bbox = bbox;
        // A size of 0 becomes 1, so the SVG never has an empty side.
        device->width = width ? width : 1;
        device->height = height ? height : 1;
        device->Description = nullptr;
        const bool played = lib.wmf_play(api, 0, &bbox) == wmf_E_None;
        char* buffer = nullptr;
        unsigned long length = 0;
        // The stream is closed even when playing failed; closing it is also what hands over the
        // buffer and its length.
        if (device->out) lib.wmf_stream_destroy(api, device->out, &buffer, &length);
        // This constructor copies the bytes, so the result outlives the API destroyed below.
        if (played && buffer) svg = QByteArray(buffer, static_cast<qsizetype>(length));
        // The memory stream's buffer comes from the API's allocator and goes with it.
        lib.wmf_mem_close(api);
    }
    lib.wmf_api_destroy(api);
    if (svg.isEmpty()) error = QStringLiteral("Invalid metafile");
    return svg;
}

QByteArray emfToSvg(QByteArray data, QString& error) {
    const MetafileReaders& lib = metafileReaders();
    if (!lib.emfReady) {
        error = QStringLiteral("Enhanced metafile reader unavailable");
        return {};
    }
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray svg;
    if (lib.emf2svg(data.data(), static_cast<size_t>(data.size()), &out, &length, &options) && out)
        svg = QByteArray(out, static_cast<qsizetype>(length));
    // The caller owns the output buffer, whether the conversion succeeded or not; freeing a null
    // pointer does nothing.
    std::free(out);
    if (svg.isEmpty()) error = QStringLiteral("Invalid enhanced metafile");
    return svg;
}

// libjpeg reports fatal errors through error_exit, which must not return.
struct JpegErrors {
    // Must stay the first member: jpegFail casts the manager's address back to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The message is formatted before the jump, while the libjpeg object still describes the error.
void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Decodes straight into the window system's 32-bit layout. No C++ object
// lives between setjmp and a longjmp but the image, made before.
bool decodeJpegInto(const QByteArray& data, QImage& image, JpegErrors& errors, bool fast) {
    // Zeroed so that jpeg_destroy_decompress can cope if jpeg_create_decompress itself fails. The
    // jump target is set before that call for the same reason.
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    // Comes after jpeg_std_error, which fills in the whole manager and would overwrite it.
    errors.manager.error_exit = jpegFail;
    errors.message[0] = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // libjpeg reads from this memory without copying it, so data has to live until decompression
    // ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Belongs between reading the header, which sets the defaults, and starting decompression,
    // which fixes them. Blue, green, red and a filler byte are how Format_RGB32 lies in memory on
    // a little-endian machine.
    info.out_color_space = JCS_EXT_BGRX;
    if (fast) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&info);
    // Tested before the image is allocated, as the header alone could ask for gigabytes: a side of
    // 32768 passes, 32769 is refused.
    if (info.output_width > 32768 || info.output_height > 32768) {
        std::snprintf(errors.message, sizeof errors.message, "Picture too large");
        jpeg_destroy_decompress(&info);
        return false;
    }
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(errors.message, sizeof errors.message, "Out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // The row pointer leads into the image itself, so no line is copied; jpeg_read_scanlines
        // advances output_scanline, which ends the loop.
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QImage decodeJpeg(const QByteArray& data, QString& error, JpegSpeed speed) {
    QImage image;
    JpegErrors errors;
    if (decodeJpegInto(data, image, errors, speed == JpegSpeed::Fast)) return image;
    error = QString::fromLocal8Bit(errors.message);
    // Returns a fresh null image, since after an error partway the local one may already hold some
    // rows.
    return {};
}

QImage loadPicture(const QString& path, PictureKind kind, QSize renderSize, QString& error) {
    std::string unusable;
    // Only Unusable stops here. A missing file goes on to open, which fails and supplies the
    // system's own reason for the message.
    if (checkMediaFile(QFile::encodeName(path).toStdString(), unusable) == MediaFile::Unusable) {
        error = QString::fromLocal8Bit(unusable.c_str());
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return {};
    }
    if (kind == PictureKind::Jpeg) return decodeJpeg(file.readAll(), error);
    if (kind == PictureKind::Metafile || kind == PictureKind::EnhancedMetafile) {
        const QByteArray data = file.readAll();
        const QByteArray svg = kind == PictureKind::Metafile ? wmfToSvg(data, error) : emfToSvg(data, error);
        // An empty SVG means the converter has already set error, so drawing is skipped and that
        // reason is kept.
        return svg.isEmpty() ? QImage() : renderSvg(svg, renderSize, error);
    }
    QImageReader reader(&file, kind == PictureKind::Bitmap ? "bmp" : "ico");
    QImage image = reader.read();
    if (image.isNull()) error = reader.errorString();
    return image;
}

}  // namespace kelto::player
