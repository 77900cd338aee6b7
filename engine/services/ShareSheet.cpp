/*
 * Records the request, tries to share the file, and reports the outcome through the callback
 * before returning. The request is counted and logged even when nothing can be shared.
 */
#include "engine/services/ShareSheet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Clipboard.h"
#include "engine/services/WebPage.h"

namespace engine::services::ShareSheet {
namespace {
namespace fs = std::filesystem;

int asked = 0;
fs::path last;

bool Share(const fs::path& file) {
  std::error_code ec;
  // The error_code overload makes an unreadable path count as "no file" instead of throwing.
  if (!fs::is_regular_file(file, ec)) {
    Log::Warning("share: no file " + file.string());
    return false;
  }
  if (Application::isHeadless()) return false;
  fs::path absolute = fs::absolute(file, ec);
  // The chain stops at the first failure: without the clipboard the folder is not opened. The path
  // is made absolute because a bare file name has no parent folder to open.
  return !ec && Clipboard::SetText(absolute.string()) && WebPage::OpenFolder(absolute.parent_path());
}
}  // namespace

void ShareFile(const fs::path& file, const std::string& subject, const std::string& text, const std::string& link,
               const std::function<void(const std::string&, const std::string&)>& onResult) {
  ++asked;
  last = file;
  Log::Info("share: " + file.string() + " (subject '" + subject + "', text '" + text + "'" +
            (link.empty() ? std::string() : ", link " + link) + ")");
  bool shared = Share(file);
  if (onResult) onResult(shared ? kCopied : kNotShared, shared ? kFileManager : "");
}

int sharesAsked() { return asked; }
const fs::path& lastFile() { return last; }
void ResetForTests() {
  asked = 0;
  last.clear();
}

}  // namespace engine::services::ShareSheet
