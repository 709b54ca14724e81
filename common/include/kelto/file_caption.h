// How an editor names the file it works on: in its window caption and in its
// messages. Both editors show a file by its bare name, never by its folder.
#pragma once

#include <string>
#include <string_view>

namespace kelto {

// The last component of a path (UTF-8), "story.kt2" for "/home/a/story.kt2".
std::string fileNameOf(const std::string& pathUtf8);

// "[name] - Program": the caption of an editor window working on a file, or
// on "New" before the quest has one.
std::string fileCaption(std::string_view name, std::string_view program);

// The same for a path: the caption names the file without its folder.
std::string fileCaptionOf(const std::string& pathUtf8, std::string_view program);

}  // namespace kelto
