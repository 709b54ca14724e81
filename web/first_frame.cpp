/*
 * Starts a quest in a native WebView and answers the js_ functions the view calls, writing its
 * drawing calls down as JSON. firstFrameCalls points the thread's recorder at a local Recorder,
 * starts the view and clears the pointer again. In between, a js_ function adds a call, does
 * nothing, or clears the still flag because the page could not repeat the step ahead of its
 * engine. One cleared flag turns the whole result into "null".
 */
#include "web/first_frame.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "web/publisher.h"
#include "web/web_view.h"

namespace kelto::web {

namespace {

struct Recorder {
    const std::set<std::string>* pictures = nullptr;
    const std::set<std::string>* files = nullptr;
    std::string calls;
    bool still = true;  // nothing but drawing so far

    // args is JSON already, its values parted by commas: add("setHint", "2,\"door\"") appends
    // ["setHint",2,"door"], and empty args leave the name alone in its array.
    void add(const char* name, const std::string& args = {}) {
        if (!calls.empty()) calls += ",\n";
        calls += "[\"";
        calls += name;
        calls += '"';
        if (!args.empty()) calls += "," + args;
        calls += ']';
    }
};

// The js_ functions have fixed C signatures with no room for a context, so they find the recorder
// here; being per thread, it keeps runs on different threads apart.
thread_local Recorder* recorder = nullptr;

std::string number(int n) { return std::to_string(n); }
std::string text(const char* s) { return jsonString(s); }
std::string boolean(int b) { return b ? "true" : "false"; }

void record(const char* name, const std::string& args = {}) {
    if (recorder) recorder->add(name, args);
}
// The start does something the page cannot show in advance.
void notStill() {
    if (recorder) recorder->still = false;
}

// Makes different spellings of a path compare equal: "./pics//a.jpg" and "pics/a.jpg" both give
// "pics/a.jpg".
std::string normal(const std::string& name) { return std::filesystem::path(name).lexically_normal().generic_string(); }

}  // namespace

bool fileInPage(const std::string& name) { return recorder && recorder->files->count(normal(name)) > 0; }

std::string firstFrameCalls(const std::string& payload, const std::string& titleUtf8,
                            const std::set<std::string>& pictures, const std::set<std::string>& files) {
    Recorder r;
    r.pictures = &pictures;
    std::set<std::string> normalFiles;
    // fileInPage normalizes the name it is asked for, so the set has to hold normalized names too.
    for (const std::string& name : files) normalFiles.insert(normal(name));
    r.files = &normalFiles;
    recorder = &r;
    {
        // The inner block destroys the view while recorder still points to r, so calls made during
        // its destruction are handled as well. The pointer is cleared right after, since r ends
        // with this function.
        WebView view(payload, titleUtf8);
        // The page's seed comes from its clock: another start each time.
        view.core().setSeedSource([] {
            notStill();
            return 0u;
        });
        if (!view.start()) r.still = false;
    }
    recorder = nullptr;
    return r.still ? "[" + r.calls + "]" : "null";
}

}  // namespace kelto::web

using kelto::web::boolean;
using kelto::web::notStill;
using kelto::web::number;
using kelto::web::record;
using kelto::web::recorder;
using kelto::web::text;

extern "C" {
// Drawing, recorded. The console is left to the engine: it lists the
// scripts as they run, and it is hidden at first.
void js_set_description(const char* t, int) { record("setDescription", text(t) + ",false"); }
void js_append_description(const char* t) { record("appendDescription", text(t)); }
void js_set_action(int k, const char* caption) { record("setAction", number(k) + "," + text(caption)); }
void js_set_action_enabled(int k, int enabled) { record("setActionEnabled", number(k) + "," + boolean(enabled)); }
void js_set_inventory(int k, const char* caption) { record("setInventory", number(k) + "," + text(caption)); }
void js_set_hint(int k, const char* hint) { record("setHint", number(k) + "," + text(hint)); }
void js_clear_picture() { record("clearPicture"); }
int js_has_picture(const char* name) { return recorder && recorder->pictures->count(name) ? 1 : 0; }
// An unknown picture records nothing and returns 0, which tells the view that it was not shown.
int js_show_picture(const char* name) {
    if (!js_has_picture(name)) return 0;
    record("showPicture", text(name));
    return 1;
}
void js_set_title(const char* title) { record("setTitle", text(title)); }
void js_clear_console() {}
void js_append_console(const char*) {}
void js_stop_timer() {}
void js_set_timer_visible(int visible) { record("setTimerVisible", boolean(visible)); }
void js_set_timer_caption(const char* caption) { record("setTimerCaption", text(caption)); }

// Anything else waits for the engine.
void js_request_close() { notStill(); }
void js_start_timer() { notStill(); }
// Here and in the functions below that call notStill, the result is settled as "null" by the time
// the value returns, so the answer only lets the start run on.
int js_sound_open(int, const char*) {
    notStill();
    return 0;
}
void js_sound_play(int) { notStill(); }
void js_sound_stop(int) {}
void js_sound_close(int) {}
void js_show_credits(const char*, const char*, double) { notStill(); }
void js_message_now(const char*, const char*, int) { notStill(); }
void js_message(const char*, const char*, int) { notStill(); }
char* js_input(const char*, const char*, const char*) {
    notStill();
    return nullptr;
}
// Yes: a runaway start script is stopped at once.
int js_question(const char*, const char*, int) {
    notStill();
    return 1;
}
int js_store_save(const char*, int) {
    notStill();
    return 0;
}
char* js_read_save(int*) {
    notStill();
    return nullptr;
}
char* js_save_name() { return strdup("save"); }
// Milliseconds with a fraction, from a clock that does not go back; its zero point is arbitrary,
// so only differences mean something.
double emscripten_get_now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}
