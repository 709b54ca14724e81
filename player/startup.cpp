#include "player/startup.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fontconfig/fontconfig.h>

namespace kelto::player {

static_assert(2 * kMaxStartUpHeapReserve <= std::size_t{1} << 30, "the trim threshold must fit an int");
static_assert(kMappedBlockThreshold < kStartUpHeapReserve && kStartUpHeapReserve <= kMaxStartUpHeapReserve);

void reserveStartUpHeap(std::size_t bytes) {
#if defined(__GLIBC__)
    bytes = std::min(bytes, kMaxStartUpHeapReserve);
    // One heap for every thread, grown rather than mapped for blocks of up to
    // a few megabytes, and not given back below twice the reserve.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    // Growing the heap by the reserve once, then freeing it, leaves the
    // reserve on top of the heap for the next allocations to come from.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes + kLargePage));
    void* reserve = std::malloc(bytes);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedBlockThreshold));
    if (!reserve) return;
    const auto at = reinterpret_cast<std::uintptr_t>(reserve);
    const std::uintptr_t begin = (at + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (at + bytes) & ~(kLargePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::free(reserve);
#else
    (void)bytes;
#endif
}

namespace {

// Not running until a warm-up starts it; only the main thread starts, waits
// for and ends it.
std::thread warmUp;

}  // namespace

FontWarmUp::FontWarmUp(std::function<void()> then) {
    if (warmUp.joinable()) {
        if (then) then();
        return;
    }
    try {
        // The library keeps the configuration it loads for every later
        // caller, Qt's font database among them; it is safe across threads.
        warmUp = std::thread([then] {
            FcInit();
            if (then) then();
        });
    } catch (const std::system_error&) {
        if (then) then();
    }
}

FontWarmUp::~FontWarmUp() { waitForFonts(); }

void waitForFonts() {
    if (warmUp.joinable()) warmUp.join();
}

QString installedFamily(const QString& family) {
    QString installed = family;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return installed;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            installed = QString::fromUtf8(reinterpret_cast<const char*>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return installed;
}

}  // namespace kelto::player
