// Opens a web page in the desktop's browser, or a folder of the player's in the file manager
// (xdg-open, started with an argument vector, never through a shell). Headless runs only log what
// was asked. Only http and https addresses open, and only folders inside the player's folder.
#pragma once
#include <filesystem>
#include <string>

namespace engine::services::WebPage {

// Whether url is an http(s) address without spaces or control characters.
bool IsOpenable(const std::string& url);
// False when the address is refused or the opener could not be started.
bool Open(const std::string& url);

// Whether folder is an existing folder, not a link, inside the player's data folder (the folder
// itself included), with no control characters in its path.
bool IsOpenableFolder(const std::filesystem::path& folder);
// False when the folder is refused or the opener could not be started.
bool OpenFolder(const std::filesystem::path& folder);

// What was asked, for tests.
int pagesOpened();
const std::string& lastPage();
int foldersOpened();
const std::filesystem::path& lastFolder();
void ResetForTests();

}  // namespace engine::services::WebPage
