// The page's first frame, worked out when the page is published: the web
// player's own view (web_view.cpp, built natively) starts the quest and its
// calls to the page are recorded, so the page can draw the first location
// through the same calls while its engine is still loading.
#pragma once

#include <set>
#include <string>

namespace kelto::web {

// The view's calls as a JSON array ([["setDescription", "..."], ...]), or
// "null" when the start does more than draw (a box, a sound, a timer, the
// credits, chance by Randomize) or the quest does not start: then the page
// waits for its engine. pictures: the page's pictures by name.
std::string firstFrameCalls(const std::string& payload, const std::string& titleUtf8,
                            const std::set<std::string>& pictures, const std::set<std::string>& files);

}  // namespace kelto::web

// What web_view.cpp calls in the page; natively, the recorder.
extern "C" {
void js_set_description(const char* text, int focus);
void js_append_description(const char* text);
void js_set_action(int k, const char* caption);
void js_set_action_enabled(int k, int enabled);
void js_set_inventory(int k, const char* caption);
void js_set_hint(int k, const char* hint);
void js_clear_picture();
int js_has_picture(const char* name);
int js_show_picture(const char* name);
void js_set_title(const char* title);
void js_clear_console();
void js_append_console(const char* code);
void js_request_close();
void js_start_timer();
void js_stop_timer();
void js_set_timer_visible(int visible);
void js_set_timer_caption(const char* caption);
int js_sound_open(int channel, const char* name);
void js_sound_play(int channel);
void js_sound_stop(int channel);
void js_sound_close(int channel);
void js_show_credits(const char* header, const char* lines, double intervalMs);
void js_message_now(const char* title, const char* text, int icon);
void js_message(const char* title, const char* text, int icon);
char* js_input(const char* caption, const char* prompt, const char* value);
int js_question(const char* title, const char* text, int okCancel);
int js_store_save(const char* bytes, int size);
char* js_read_save(int* size);
char* js_save_name();
double emscripten_get_now();
}

namespace kelto::web {
bool fileInPage(const std::string& name);
}
