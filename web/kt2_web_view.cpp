/*
 * Turns the core's Screen value into one JSON text for the page, and starts the core from the
 * bytes of a quest. start puts the bytes into a file, reads the model from it and gives that to
 * the core; showScreen, showAuthorText and closePlayer pass the core's output on to the EM_JS
 * functions. Quest texts are Windows-1251 and become UTF-8 just before they enter the JSON, while
 * title_ and whyNotUtf8 are UTF-8 already.
 */
#include "web/kt2_web_view.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "kelto/cp1251.h"
#include "kelto/highlight_spans.h"
#include "kelto/kt2_file.h"
#include "kelto/language.h"

EM_JS(void, js_kt2_screen, (const char* json), { Module.view.kt2Screen(JSON.parse(UTF8ToString(json))); });
EM_JS(void, js_kt2_message, (const char* title, const char* text, int icon), {
    Module.view.message(UTF8ToString(title), UTF8ToString(text), icon);
});
EM_JS(void, js_kt2_close, (), { Module.view.requestClose(); });

namespace kelto::web {

namespace {

// Bytes from 0x80 up pass through as UTF-8. Characters such as < need no escape here, as the text
// goes to JSON.parse and not into HTML.
std::string json(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The description as the box shows it: one break per line.
std::string boxText(const std::string& cp1251) {
    // Drops a \r only when \n follows: "a\r\nb" becomes "a\nb", and a lone \r stays.
    std::string text;
    for (std::size_t i = 0; i < cp1251.size(); ++i)
        if (!(cp1251[i] == '\r' && i + 1 < cp1251.size() && cp1251[i + 1] == '\n')) text += cp1251[i];
    return text;
}

}  // namespace

std::string Kt2WebView::screenJson(const ktplayer::Screen& screen) {
    const std::string text = boxText(screen.description);
    // The highlight words' runs as the desktop colours them. Windows-1251
    // has one UTF-16 unit per byte, so byte offsets are the page's string
    // offsets.
    std::vector<std::string> words;
    // The words get the same line breaks as the text; otherwise a word with \r\n in it could not
    // match.
    for (const std::string& word : screen.words) words.push_back(boxText(word));
    // The views point into words, so that vector must stay unchanged until the spans are found.
    const std::vector<std::string_view> views(words.begin(), words.end());
    std::string marks = "[";
    for (const HighlightSpan& span : findHighlightSpans(std::string_view(text), views).spans) {
        if (marks.size() > 1) marks += ',';
        // A pair is start and end, the end not included: start 4 with length 3 gives [4,7].
        marks += '[' + std::to_string(span.start) + ',' + std::to_string(span.start + span.length) + ']';
    }
    marks += ']';
    std::string actions = "[";
    for (const ktplayer::ActionView& a : screen.actions) {
        if (actions.size() > 1) actions += ',';
        actions += "{\"caption\":" + json(cp1251ToUtf8(boxText(a.caption))) + ",\"usable\":" +
                   (a.usable ? "true" : "false") + ",\"why\":" + json(a.whyNotUtf8) + '}';
    }
    actions += ']';
    std::string inventory = "[";
    for (const std::string& line : screen.inventory) {
        if (inventory.size() > 1) inventory += ',';
        inventory += json(cp1251ToUtf8(line));
    }
    inventory += ']';
    return "{\"description\":" + json(cp1251ToUtf8(text)) + ",\"marks\":" + marks + ",\"actions\":" + actions +
           ",\"picture\":" + json(cp1251ToUtf8(screen.picture)) + ",\"inventory\":" + inventory + '}';
}

bool Kt2WebView::start(const std::string& bytes) {
    const std::string path = "/quest/.quest.kt2";
    // ReadQuestFile takes a path, so the bytes become a file first. The temporary stream closes at
    // the end of the statement, which flushes it before the reading begins. ofstream makes no
    // folders, so /quest has to exist by then.
    std::ofstream(path, std::ios::binary) << bytes;
    kt2::QuestModel quest;
    std::string why;
    if (!kt2::ReadQuestFile(path, quest, &why)) {
        const std::string text = trArgs("Не удалось открыть квест «%1»:\n%2", {title_ + ".kt2", why});
        js_kt2_message("ktplayer", text.c_str(), 2);
        return false;
    }
    core_.start(std::move(quest));
    return true;
}

void Kt2WebView::showScreen(const ktplayer::Screen& screen) { js_kt2_screen(screenJson(screen).c_str()); }

void Kt2WebView::showAuthorText(const std::string& text) {
    const std::string shown = text.empty() ? std::string(tr("Автор ничего о себе не написал.")) : cp1251ToUtf8(boxText(text));
    js_kt2_message(tr("Об авторе"), shown.c_str(), 0);
}

void Kt2WebView::closePlayer() { js_kt2_close(); }

}  // namespace kelto::web
