/*
 * Builds one HTML page out of a quest, its media and the embedded player, and reports what went
 * in. publishQuest reads the quest and takes one of two ways: a first-generation file goes through
 * publishKt2 with its bytes as they are, another becomes a payload and has its scripts searched
 * for media names. Both then share collectMedia, which reads and converts files, and writePage,
 * which calls buildPage, counts sizes and writes the result. A PublishReport travels along; its ok
 * turns true only after the page is written.
 */
#include "web/publisher.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

#include "creator/quest_compiler.h"
#include "kelto/cp1251.h"
#include "kelto/language.h"
#include "kelto/payload.h"
#include "kelto/read_file.h"
#include "kelto/reader_words.h"
#include "kelto/save_file.h"
#include "tools/check_report.h"
#include "tools/kt2_check.h"
#include "tools/quest_file.h"
#include "web/first_frame.h"
#include "web/metafile_svg.h"
#include "web/web_assets.h"

namespace kelto::web {

namespace fs = std::filesystem;

namespace {

// The Russian side must equal the literal given to tr or trArgs in this file and in
// metafile_svg.cpp, whose messages are translated here too.
constexpr Translation kWords[] = {
    {"нет звукового шрифта %1", "no sound font %1"},
    {"не удалось создать временный файл", "cannot create a temporary file"},
    {"fluidsynth не смог сыграть файл", "fluidsynth could not play the file"},
    {"%1 КБ", "%1 KB"},
    {"MIDI сыграна в Ogg Vorbis", "MIDI rendered to Ogg Vorbis"},
    {"MIDI не сыграна: %1; в браузере звучать не будет",
     "MIDI not rendered: %1; the browser will play no sound for it"},
    {"метафайл переведён в SVG", "metafile converted to SVG"},
    {"метафайл не переведён: %1; в браузере не покажется", "metafile not converted: %1; the browser will not show it"},
    {"не удалось запустить libwmf", "cannot start libwmf"},
    {"это не метафайл WMF", "not a WMF metafile"},
    {"это не метафайл EMF", "not an EMF metafile"},
    {"квест", "quest"},
    {"страница весит %1, больше %2: такую не всякий захочет скачивать",
     "the page weighs %1, more than %2: not everyone will want to download it"},
    {"  плеер: %1", "  player: %1"},
    {"предупреждение: %1", "warning: %1"},
};

// Three bytes make 24 bits, read as four 6-bit digits: "Man" is 0x4D616E, digits 19, 22, 5 and 46,
// so "TWFu".
std::string base64(std::string_view bytes) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        // One or two bytes are left; the absent ones count as zero and = fills up the group of
        // four: "M" gives "TQ==", "Ma" gives "TWE=".
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// gzip, which every browser unpacks itself (DecompressionStream).
std::string gzip(std::string_view bytes) {
    z_stream z{};
    // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer instead of
    // its own format.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the settings made above. With room for its worst case, the single
    // deflate call with Z_FINISH can take in all the input, and no output loop is needed.
    std::string out(deflateBound(&z, bytes.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Long text as the content of several script elements of one class, which
// the page joins: the browser's parser can pause between them and paint the
// first frame meanwhile. text holds no "<".
std::string pieces(const std::string& text, const char* type, const char* name) {
    // 32768 characters: a text of 100000 becomes three full pieces and one of 1696.
    constexpr std::size_t kPiece = 32 << 10;
    // Closes one element and opens the next. The tags before the first piece and after the last
    // are not added here, so the template has to hold them.
    const std::string between = std::string("</script>\n<script type=\"") + type + "\" class=\"" + name + "\">";
    std::string out;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        if (at) out += between;
        out += text.substr(at, kPiece);
    }
    return out;
}

}  // namespace

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    // U+2028 and U+2029 end a line in older JavaScript.
    std::size_t at = 0;
    while ((at = out.find("\xE2\x80\xA8", at)) != std::string::npos) out.replace(at, 3, "\\u2028");
    // The first search ended at npos, so the second has to start over.
    at = 0;
    while ((at = out.find("\xE2\x80\xA9", at)) != std::string::npos) out.replace(at, 3, "\\u2029");
    return out + "\"";
}

namespace {

// Script text inside <script>: only "</script" could end the element early.
std::string scriptText(std::string_view js) {
    std::string out(js);
    for (std::size_t at = 0; (at = out.find("</", at)) != std::string::npos; at += 3) {
        std::string next = out.substr(at + 2, 6);
        // The comparison ignores case, as HTML does for tag names. In a JavaScript string
        // "<\/script" means the same as "</script", but the HTML parser sees no end tag in it.
        for (char& c : next) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (next == "script") out.replace(at, 2, "<\\/");
    }
    return out;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What a browser can take, by extension; MIDI and metafiles are turned into
// something it can.
const std::map<std::string, std::string> kMediaTypes = {
    {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"bmp", "image/bmp"},   {"ico", "image/x-icon"},
    {"wmf", "image/wmf"},  {"emf", "image/emf"},   {"wav", "audio/wav"},   {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},  {"oga", "audio/ogg"},   {"mid", "audio/midi"},  {"midi", "audio/midi"},
};

// Gives the extension in lower case without the dot: "Music\Theme.MID" gives "mid". A dot before
// the last slash belongs to a folder, so "v1.2/readme" gives an empty string.
std::string extensionOf(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return lower(name.substr(dot + 1));
}

// Renders MIDI music with the sound font the desktop player uses.
bool renderMidi(const std::string& path, const std::string& soundFont, std::string& audio, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(soundFont, ec)) {
        why = trArgs("нет звукового шрифта %1", {soundFont});
        return false;
    }
    // mkstemp writes the chosen name over the X's, so this must be a writable array. Only the name
    // matters: the descriptor is closed at once, and the empty file holds the name until
    // fluidsynth is done, with the sound going to the same name plus .oga.
    char temp[] = "/tmp/kelto-publish-XXXXXX";
    const int fd = mkstemp(temp);
    if (fd < 0) {
        why = tr("не удалось создать временный файл");
        return false;
    }
    close(fd);
    const std::string out = std::string(temp) + ".oga";
    // Quotes for the shell: within single quotes only the quote itself is special, so it's becomes
    // 'it'\''s'.
    auto quote = [](const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    // -F makes fluidsynth render into the file instead of playing aloud, while -n and -i keep it
    // from opening MIDI input and its command shell. What it prints is thrown away, so a failure
    // shows in the exit status.
    const std::string command = "fluidsynth -q -n -i -l -T oga -r 44100 -F " + quote(out) + " " + quote(soundFont) +
                                " " + quote(path) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    fs::remove(temp, ec);
    std::string error;
    // Without fluidsynth installed the shell returns a nonzero status, which ends in the same
    // message as a file it cannot play. The sound is read before its file is removed.
    const bool read = status == 0 && readWholeFile(out, audio, &error);
    fs::remove(out, ec);
    if (!read) why = tr("fluidsynth не смог сыграть файл");
    return read;
}

// One decimal, in KB below 1024 * 1024 bytes and in the larger unit from there: 1536 gives 1.5 KB,
// and 1572864 gives 1.5 of the larger.
std::string sizeText(std::uint64_t bytes) {
    char number[32];
    const bool large = bytes >= 1024 * 1024;
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(bytes) / (large ? 1024 * 1024 : 1024));
    return large ? readerWord(ReaderWord::SizeMiB, {number}) : trArgs("%1 КБ", {number});
}

// The named files (page name -> file) and every media file of the folder,
// read and made fit for a browser.
bool collectMedia(const std::string& folderPath, const std::string& pagePath, std::map<std::string, std::string> chosen,
                  const PublishOptions& options, PublishReport& report, std::vector<PageMedia>& media) {
    std::error_code ec;
    const fs::path folder = fs::path(folderPath);
    const fs::path page = fs::absolute(pagePath, ec);
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf[0] == '.') {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        // Depth counts from 0 in the quest's folder, so the walk enters folders down to depth 3:
        // a/b/c/d/pic.jpg is found, a/b/c/d/e/pic.jpg is not.
        if (it.depth() > 3) it.disable_recursion_pending();
        if (!it->is_regular_file(ec) || !kMediaTypes.count(extensionOf(leaf))) continue;
        // A page from an earlier run may lie in the same folder under a media extension; it must
        // not be packed into itself.
        if (fs::absolute(it->path(), ec) == page) continue;
        // emplace keeps an entry that is there already, so a file chosen by the caller wins over
        // one the walk meets under the same name.
        chosen.emplace(it->path().lexically_relative(folder).generic_string(), it->path().string());
    }

    for (const auto& [name, path] : chosen) {
        PageMedia m;
        m.nameUtf8 = name;
        std::string error;
        // A file that cannot be read stops the publishing, while a failed conversion further down
        // only adds a warning and keeps the original bytes and type.
        if (!readWholeFile(path, m.bytes, &error)) {
            report.errorUtf8 = path + ": " + error;
            return false;
        }
        const std::string extension = extensionOf(path);
        m.mimeType = kMediaTypes.at(extension);
        PublishedPart part{name, 0, {}};
        if (m.mimeType == "audio/midi") {
            std::string audio, why;
            if (renderMidi(path, options.soundFont, audio, why)) {
                m.bytes = std::move(audio);
                m.mimeType = "audio/ogg";
                part.noteUtf8 = tr("MIDI сыграна в Ogg Vorbis");
            } else {
                part.noteUtf8 = trArgs("MIDI не сыграна: %1; в браузере звучать не будет", {why});
                report.warningsUtf8.push_back(name + ": " + part.noteUtf8);
            }
        } else if (extension == "wmf" || extension == "emf") {
            std::string svg, why;
            if (extension == "wmf" ? wmfToSvg(m.bytes, svg, why) : emfToSvg(m.bytes, svg, why)) {
                m.bytes = std::move(svg);
                m.mimeType = "image/svg+xml";
                part.noteUtf8 = tr("метафайл переведён в SVG");
            } else {
                part.noteUtf8 = trArgs("метафайл не переведён: %1; в браузере не покажется", {why});
                report.warningsUtf8.push_back(name + ": " + part.noteUtf8);
            }
        }
        // Counted after conversion and as base64, which is how it will stand in the page: 1000
        // bytes take 1336.
        part.bytes = (m.bytes.size() + 2) / 3 * 4;
        report.parts.push_back(std::move(part));
        media.push_back(std::move(m));
    }

    return true;
}

}  // namespace

// Fills the placeholders of the HTML template, written @KELTO_NAME@, with the parts named in the
// map. Media bytes go in as base64, an empty firstFrame becomes null, and firstGeneration adds
// "kind":"kt2" to the page's info.
std::string buildPage(const std::string& titleUtf8, const std::string& payload, const std::vector<PageMedia>& media,
                      bool firstGeneration, const std::string& firstFrame) {
    std::string mediaJson = "[";
    for (const PageMedia& m : media) {
        if (mediaJson.size() > 1) mediaJson += ",\n";
        mediaJson += "{\"name\":" + jsonString(m.nameUtf8) + ",\"type\":" + jsonString(m.mimeType) + ",\"data\":\"" +
                     base64(m.bytes) + "\"}";
    }
    mediaJson += "]";
    const std::map<std::string, std::string> parts = {
        {"CSS", std::string(assetPAGE_CSS())},
        {"BACKGROUND", base64(assetBACKGROUND())},
        {"INFO", "{\"title\":" + jsonString(titleUtf8) + (firstGeneration ? ",\"kind\":\"kt2\"" : "") + "}"},
        {"QUEST", base64(payload)},
        {"WASM", pieces(base64(gzip(assetENGINE_WASM())), "application/octet-stream", "kelto-wasm")},
        {"MEDIA", pieces(mediaJson, "application/json", "kelto-media")},
        {"FIRST", firstFrame.empty() ? std::string("null") : firstFrame},
        {"PLAYER_JS", scriptText(assetPAGE_JS())},
        {"ENGINE_JS", scriptText(assetENGINE_JS())},
    };
    // One pass over the template, so nothing put in is searched again.
    const std::string_view page = assetPAGE_HTML();
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = page.find("@KELTO_", at);
        if (open == std::string_view::npos) break;
        const std::size_t close = page.find('@', open + 1);
        if (close == std::string_view::npos) break;
        // 7 is the length of "@KELTO_", so for "@KELTO_CSS@" the key is "CSS".
        const auto part = parts.find(std::string(page.substr(open + 7, close - open - 7)));
        if (part == parts.end()) {
            // An unknown name is copied as it stands, except for its closing @: that one may open
            // the next placeholder, so the search goes on from it.
            out += page.substr(at, close - at);
            at = close;
            continue;
        }
        out += page.substr(at, open - at);
        out += part->second;
        at = close + 1;
    }
    out += page.substr(at);
    return out;
}

namespace {

// Puts the page together, counts its parts and writes it.
PublishReport writePage(const std::string& payload, bool firstGeneration, const std::vector<PageMedia>& media,
                        const std::string& pagePath, PublishReport report) {
    const std::string title = fs::path(pagePath).stem().string();
    std::string firstFrame;
    // The first frame comes from running the payload in the native WebView, which first-generation
    // quests do not use.
    if (!firstGeneration) {
        std::set<std::string> pictures, files;
        for (const PageMedia& m : media) {
            files.insert(m.nameUtf8);
            if (m.mimeType.starts_with("image/")) pictures.insert(m.nameUtf8);
        }
        firstFrame = firstFrameCalls(payload, title, pictures, files);
    }
    const std::string html = buildPage(title, payload, media, firstGeneration, firstFrame);
    // Summed before the quest is put into report.parts, so it covers the media alone.
    std::uint64_t mediaBytes = 0;
    for (const PublishedPart& part : report.parts) mediaBytes += part.bytes;
    // The quest, with its first location's drawing (drawn before the engine
    // is ready).
    const std::uint64_t questBytes = (payload.size() + 2) / 3 * 4 + (firstFrame.empty() ? 0 : firstFrame.size() - 4);
    report.parts.insert(report.parts.begin(), PublishedPart{tr("квест"), questBytes, {}});
    report.totalBytes = html.size();
    // What remains counts as the player: engine, styles, template and the JSON around the media.
    report.playerBytes = html.size() - mediaBytes - questBytes;
    if (report.totalBytes > kLargePageBytes)
        report.warningsUtf8.push_back(trArgs("страница весит %1, больше %2: такую не всякий захочет скачивать",
                                             {sizeText(report.totalBytes), sizeText(kLargePageBytes)}));
    if (!writeFileAtomically(pagePath, html, &report.errorUtf8)) return report;
    report.ok = true;
    return report;
}

// A first-generation quest: the .kt2 file as it is, its pictures found as
// the check finds them.
PublishReport publishKt2(const std::string& questPath, const tools::QuestFile& file, const std::string& pagePath,
                         const PublishOptions& options) {
    PublishReport report;
    std::string bytes;
    if (!readWholeFile(questPath, bytes, &report.errorUtf8)) return report;
    std::map<std::string, std::string> chosen;
    // Of the check's problems only missing pictures are kept. They are known by their text: the
    // message is built again for that location's picture and compared, so a change of wording has
    // to be made in missingPictureMessage itself.
    for (const creator::QuestProblem& problem : tools::checkKt2Quest(file.kt2Quest, file.folder))
        if (problem.location > 0 && problem.location < static_cast<int>(file.kt2Quest.Locations.size()) &&
            problem.messageUtf8 == tools::missingPictureMessage(cp1251ToUtf8(
                                       file.kt2Quest.Locations[static_cast<std::size_t>(problem.location)].Picture)))
            report.missing.push_back(problem);
    std::error_code ec;
    // Locations are numbered from 1, so entry 0 is passed over; besides LocCount, the vector's
    // real size limits the index.
    for (std::int32_t n = 1; n <= file.kt2Quest.LocCount && static_cast<std::size_t>(n) < file.kt2Quest.Locations.size();
         ++n) {
        const std::string name = cp1251ToUtf8(file.kt2Quest.Locations[static_cast<std::size_t>(n)].Picture);
        const fs::path path = fs::path(file.folder) / name;
        if (!name.empty() && fs::is_regular_file(path, ec)) chosen.emplace(name, path.string());
    }
    std::vector<PageMedia> media;
    if (!collectMedia(file.folder, pagePath, std::move(chosen), options, report, media)) return report;
    return writePage(bytes, true, media, pagePath, std::move(report));
}

}  // namespace

PublishReport publishQuest(const std::string& questPath, const std::string& pagePath, const PublishOptions& options) {
    PublishReport report;
    tools::QuestFile file;
    if (!tools::readQuestFile(questPath, file, &report.errorUtf8)) return report;
    if (file.firstGeneration) return publishKt2(questPath, file, pagePath, options);
    if (const std::string problem = creator::reservedBytesProblem(file.quest); !problem.empty()) {
        report.errorUtf8 = questPath + ": " + problem;
        return report;
    }
    return publishQuest(file.quest, file.folder, pagePath, options);
}

PublishReport publishQuest(const QuestModel& quest, const std::string& folderPath, const std::string& pagePath,
                           const PublishOptions& options) {
    PublishReport report;
    if (const std::string problem = creator::reservedBytesProblem(quest); !problem.empty()) {
        report.errorUtf8 = problem;
        return report;
    }
    // Groups the model with its folder and payload. An empty folder means the current one, and
    // BuildPayload runs only after the check for reserved bytes has passed.
    struct {
        const QuestModel& quest;
        std::string folder;
        std::string payload;
    } file{quest, folderPath.empty() ? std::string(".") : folderPath, BuildPayload(quest)};

    // Media by the names scripts give, found as kelto-check finds them; then
    // whatever else of that kind lies in the quest's folder, for names a
    // script builds as it runs.
    std::map<std::string, std::string> chosen;  // name in the page -> file
    creator::QuestChecker checker;
    for (const creator::NamedMedia& m : checker.namedMedia(file.quest, file.folder)) {
        if (m.foundPath.empty()) {
            // Several scripts may name the same absent file; an equal problem is listed once.
            // Missing media does not stop the publishing.
            if (std::find(report.missing.begin(), report.missing.end(), m.missing) == report.missing.end())
                report.missing.push_back(m.missing);
            continue;
        }
        std::string name = cp1251ToUtf8(m.name);
        std::string slashed = name;
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        // The player tries the name as written first.
        std::error_code ec;
        const fs::path written(name);
        const bool asWritten = fs::exists(written.is_absolute() ? written : fs::path(file.folder) / written, ec);
        // Backslashes become slashes unless the file exists under the name as written: pics\a.jpg
        // turns into pics/a.jpg, which is also the name the folder walk gives it, so the file goes
        // in once.
        chosen.emplace(asWritten ? name : slashed, m.foundPath);
    }
    std::vector<PageMedia> media;
    if (!collectMedia(file.folder, pagePath, std::move(chosen), options, report, media)) return report;

    return writePage(file.payload, false, media, pagePath, std::move(report));
}

std::span<const Translation> publishWords() { return kWords; }

// Puts the missing media first, on failure too, since they may be known before the publishing
// stops. After a failure only the error follows; otherwise come the page's size, the player, the
// parts with the quest at their head, and the warnings.
std::string reportText(const std::string& questPath, const std::string& pagePath, const PublishReport& report) {
    std::string text;
    if (!report.missing.empty())
        text += tools::formatProblems(questPath, report.missing, false, false).textUtf8;
    if (!report.ok) return text + report.errorUtf8 + "\n";
    text += pagePath + ": " + sizeText(report.totalBytes) + "\n";
    text += trArgs("  плеер: %1", {sizeText(report.playerBytes)}) + "\n";
    for (const PublishedPart& part : report.parts) {
        text += "  " + part.nameUtf8 + ": " + sizeText(part.bytes);
        if (!part.noteUtf8.empty()) text += " (" + part.noteUtf8 + ")";
        text += "\n";
    }
    for (const std::string& warning : report.warningsUtf8) text += trArgs("предупреждение: %1", {warning}) + "\n";
    return text;
}

}  // namespace kelto::web
