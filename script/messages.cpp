/*
 * Turns a message id and up to three arguments into display text, using a table expanded from the
 * same macro as the enum so that an id is its text's index.
 */
#include "messages.h"

namespace kelto::script {

namespace {
const char* const kTexts[] = {
#define KELTO_MSG_TEXT(name, text) text,
    KELTO_SCRIPT_MESSAGES(KELTO_MSG_TEXT)
#undef KELTO_MSG_TEXT
};
}  // namespace

std::string messageText(Msg id, std::string_view a, std::string_view b, std::string_view c) {
    std::string out;
    int arg = 0;
    // Argument text goes straight to the output and is not scanned again, so a "%s" inside a name
    // stays as it is. Reading p[1] stays in bounds because a final '%' is followed by the
    // terminating zero.
    for (const char* p = kTexts[static_cast<int>(id)]; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            // The third and any later placeholder take c, so a fourth "%s" in a text would repeat
            // it.
            out += arg == 0 ? a : arg == 1 ? b : c;
            ++arg;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace kelto::script
