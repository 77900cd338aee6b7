// The folders of game/ build on each other in one order (README "Source tree"): a file includes
// its own folder and the folders before it. These tests read the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 7> kOrder{"core", "catalogues", "progression", "shop", "tools", "ui", "levels"};

// The calls against the order that remain, as (folder, the later folder it includes). Mending
// one takes its line out; nothing may be added here.
const std::set<std::pair<std::string, std::string>> kRemaining{
    {"catalogues", "progression"},
    {"catalogues", "ui"},
    {"catalogues", "levels"},
    {"progression", "ui"},
    {"tools", "ui"},
    {"tools", "levels"},
    {"ui", "levels"},
};

int Rank(const std::string& folder) {
  auto it = std::find(kOrder.begin(), kOrder.end(), folder);
  return it == kOrder.end() ? -1 : static_cast<int>(it - kOrder.begin());
}

struct Include {
  int line = 0;
  std::string folder;  // the game/ folder the included header is in
};

// The includes of game/ headers in a file's text that name a folder after `folder`, or one
// outside the order.
std::vector<Include> IncludesAgainstOrder(const std::string& folder, const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*"game/([^/"]+)/)");
  std::vector<Include> out;
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    int target = Rank(m[1]);
    if (target < 0 || target > Rank(folder)) out.push_back({n, m[1]});
  }
  return out;
}

fs::path GameDir() { return fs::path(DESSERT_DATA_DIR).parent_path() / "game"; }

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayerOrderTest, AnIncludeOfALaterOrUnknownFolderIsFound) {
  struct Case {
    const char* folder;
    const char* text;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"core", "#include \"game/core/LevelTypes.h\"\n#include \"engine/core/Core.h\"\n", {}},
      {"core", "#include \"game/ui/UIController.h\"\n", {"ui"}},
      {"core", "  #  include \"game/catalogues/Catalogue.h\"  // spaced\n", {"catalogues"}},
      {"catalogues", "#include \"game/core/ItemTypes.h\"\n#include \"game/levels/kinds/PopsicleMold.h\"\n", {"levels"}},
      {"levels", "#include \"game/ui/UIController.h\"\n#include \"game/core/CoreLinks.h\"\n", {}},
      {"shop", "#include \"game/extras/Thing.h\"\n", {"extras"}},
      // Only include lines count.
      {"core", "// #include \"game/ui/UIController.h\"\nconst char* k = \"game/ui/\";\n", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const Include& i : IncludesAgainstOrder(c.folder, c.text)) found.push_back(i.folder);
    EXPECT_EQ(found, c.found) << c.folder << ": " << c.text;
  }
  auto lines = IncludesAgainstOrder("core", "#include <vector>\n\n#include \"game/levels/regular/PaperCup.h\"\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].line, 3);
}

TEST(LayerOrderTest, EveryFolderOfGameHasItsPlaceInTheOrder) {
  ASSERT_TRUE(fs::is_directory(GameDir())) << GameDir();
  for (const fs::directory_entry& e : fs::directory_iterator(GameDir())) {
    if (e.is_directory()) {
      EXPECT_GE(Rank(e.path().filename().string()), 0) << e.path();
    }
  }
}

// core/ has no call against the order at all; the others none beyond kRemaining, and each of
// those still happens (a mended one leaves the list).
TEST(LayerOrderTest, TheGameFollowsTheOrder) {
  std::set<std::pair<std::string, std::string>> seen;
  int files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(GameDir())) {
    std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    std::string folder = fs::relative(e.path(), GameDir()).begin()->string();
    for (const Include& i : IncludesAgainstOrder(folder, Read(e.path()))) {
      std::pair<std::string, std::string> pair{folder, i.folder};
      seen.insert(pair);
      if (!kRemaining.contains(pair))
        ADD_FAILURE() << fs::relative(e.path(), GameDir().parent_path()).string() << ":" << i.line << " includes game/"
                      << i.folder << "/, after " << folder << "/";
    }
  }
  EXPECT_GT(files, 100);
  for (const auto& pair : kRemaining)
    if (!seen.contains(pair))
      ADD_FAILURE() << pair.first << " -> " << pair.second
                    << " no longer happens: take it out of kRemaining and the README";
}

}  // namespace
