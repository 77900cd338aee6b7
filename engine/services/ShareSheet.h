// The platform's share sheet for one file, as a desktop can offer it: the file's path goes to
// the clipboard and its folder opens in the file manager, which is where the player picks where
// it goes. Headless runs only log what was asked and share nothing.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine::services::ShareSheet {

// The results the callback hears.
inline constexpr const char* kCopied = "Copied";
inline constexpr const char* kNotShared = "NotShared";
inline constexpr const char* kFileManager = "file manager";

// onResult(result, target) is called before this returns: kCopied with kFileManager, or
// kNotShared with an empty target (headless, no such file, no clipboard, a folder the opener
// refuses). subject, text and link go to the log: a desktop has nowhere to put them.
void ShareFile(const std::filesystem::path& file, const std::string& subject, const std::string& text,
               const std::string& link, const std::function<void(const std::string&, const std::string&)>& onResult);

// What was asked, for tests.
int sharesAsked();
const std::filesystem::path& lastFile();
void ResetForTests();

}  // namespace engine::services::ShareSheet
