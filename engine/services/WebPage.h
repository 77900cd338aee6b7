// Opens a web page in the desktop's browser (xdg-open, started with an argument vector, never
// through a shell). Headless runs only log the address. Only http and https addresses open.
#pragma once
#include <string>

namespace engine::services::WebPage {

// Whether url is an http(s) address without spaces or control characters.
bool IsOpenable(const std::string& url);
// False when the address is refused or the opener could not be started.
bool Open(const std::string& url);

// What was asked, for tests.
int pagesOpened();
const std::string& lastPage();
void ResetForTests();

}  // namespace engine::services::WebPage
