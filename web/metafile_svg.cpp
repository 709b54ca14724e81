/*
 * Converts a WMF or EMF held in memory to SVG text, through libwmf for the first and libemf2svg
 * for the second. Both functions write svg only on success, and otherwise return false with a
 * translated reason in error. The caller chooses between them; neither tries the other format.
 */
#include "web/metafile_svg.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>

#include "kelto/language.h"

namespace kelto::web {

bool wmfToSvg(const std::string& wmf, std::string& svg, std::string& error) {
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        // A failed create may still have left an API object behind, which has to be released.
        if (api) wmf_api_destroy(api);
        error = tr("не удалось запустить libwmf");
        return false;
    }
    std::string out;
    wmfD_Rect bbox{};
    wmf_svg_t* device = WMF_SVG_GetData(api);
    std::string data = wmf;  // libwmf reads from a writable buffer
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(data.data()), static_cast<long>(data.size())) ==
            wmf_E_None &&
        wmf_scan(api, 0, &bbox) == wmf_E_None) {
        unsigned int width = 0, height = 0;
        // The size is reckoned at 72 dots per inch; a zero width or height becomes 1 below, so the
        // SVG keeps some area.
        wmf_display_size(api, &width, &height, 72, 72);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = bbox;
        device->width = width ? width : 1;
        device->height = height ? height : 1;
        device->Description = nullptr;
        const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
        char* buffer = nullptr;
        unsigned long length = 0;
        // Destroying the memory stream is what hands over its buffer and length, so it comes
        // before the copy. If playing failed, out stays empty and a half-drawn picture ends as an
        // error below.
        if (device->out) wmf_stream_destroy(api, device->out, &buffer, &length);
        if (played && buffer) out.assign(buffer, length);
        // The memory stream's buffer comes from the API's allocator and goes with it.
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    if (out.empty()) {
        error = tr("это не метафайл WMF");
        return false;
    }
    svg = std::move(out);
    return true;
}

bool emfToSvg(const std::string& emf, std::string& svg, std::string& error) {
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("svg");
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    const bool ok = emf2svg(const_cast<char*>(emf.data()), emf.size(), &out, &length, &options) && out && length;
    if (ok) svg.assign(out, length);
    // Runs on success and failure alike, as free also takes a null pointer.
    std::free(out);
    if (!ok) error = tr("это не метафайл EMF");
    return ok;
}

}  // namespace kelto::web
