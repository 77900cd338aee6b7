/*
 * Checks how texts are turned into keys, looked up in the loaded language table and shown by
 * labels, and what happens when a table, key, font or language is absent. A manager loads English
 * when it is created; a language change then picks the file, the font and the event that labels
 * follow, and later lookups read whichever table was really loaded. Many manager tests write small
 * tables to a temporary directory first, while the label and boot tests read the game's own. The
 * system language, process locale and analytics records outlive a single manager, so the tests set
 * or reset them before relying on them.
 */
#include "game/core/LocalizationManager.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "game/core/Debug_LocaliziationButton.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/ResizeLocalizedLabel.h"
#include "game/core/SNPCore.h"
#include "game/core/SystemLanguageScript.h"
#include "game/core/UI_Controller.h"

namespace game::testing {
namespace {

using L = LocalizationLanguageEnum;
namespace Analytics = engine::services::Analytics;

// Two separate events: the first for a key the table doesn't have, the second for a key whose text
// is empty.
constexpr const char* kKeyNotExist = "localizationManager_key_not_exist";
constexpr const char* kEmptyValue = "localizationManager_empty_key_value";

// A default configuration enables English alone, so the rows are switched on here. The default
// font differs from the rows' font so that a test can tell which of the two a manager chose.
std::shared_ptr<LocalizationConfig> AllLanguages() {
  auto config = std::make_shared<LocalizationConfig>();
  for (LanguageInfo& row : config->arrayOfSupportedLanguages) {
    row.isEnabled = true;
    row.font = engine::Fonts::Default();
  }
  config->defaultFont = engine::Fonts::Bold();
  return config;
}

class LocalizationTest : public GameFixture {
 protected:
  // The system language is pinned because a manager takes its start language from it, and the
  // machine's own setting would otherwise decide the results.
  void SetUp() override {
    GameFixture::SetUp();
    SNPCore::Setup();
    engine::Application::SetSystemLanguage("en");
  }
  // An empty path means that the test created no such directory, so nothing is removed for it.
  void TearDown() override {
    engine::Application::SetSystemLanguage("en");
    if (!tables_.empty()) std::filesystem::remove_all(tables_);
    // Done whether or not locales_ is set: an installed Turkish locale is used without building
    // one, and it would otherwise stay active for later tests.
    std::setlocale(LC_ALL, "C");
    if (!locales_.empty()) {
      ::unsetenv("LOCPATH");
      std::filesystem::remove_all(locales_);
    }
    GameFixture::TearDown();
  }

  // A manager created as the boot scene creates it: the configuration set before creation.
  LocalizationManager* MakeManager(std::shared_ptr<const LocalizationConfig> config = AllLanguages(),
                                   const char* name = "LocalizationManager") {
    // The scope lasts until the return, so the configuration assigned after AddComponent is in
    // place before the component starts and reads it.
    engine::BuildScope scope;
    auto* manager = engine::GameObject::Create(name)->AddComponent<LocalizationManager>();
    manager->_localizationConfig = std::move(config);
    return manager;
  }

  // Game data with only the tables given (name to file text).
  void UseTables(const std::vector<std::pair<std::string, std::string>>& files) {
    // Process id and test name keep parallel runs apart. Within one test the path stays the same,
    // so the directory is cleared first; otherwise a table from the previous case would still be
    // found by the next.
    tables_ =
        std::filesystem::temp_directory_path() / ("loc_test_" + std::to_string(::getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(tables_);
    std::filesystem::create_directories(tables_ / "localization");
    // The temporary stream closes at the end of the statement, so each file is complete before a
    // manager reads it.
    for (auto& [name, text] : files) std::ofstream(tables_ / "localization" / (name + ".json")) << text;
    // Must happen before MakeManager, which already loads the English table.
    engine::DataPaths::SetGameDataDir(tables_);
  }

  // Sets a Turkish process locale, building one with localedef when none is installed.
  bool UseTurkishLocale() {
    // Tries the installed locale first. If building one fails, locales_ is already set, so
    // TearDown still removes the directory.
    if (std::setlocale(LC_ALL, "tr_TR.UTF-8")) return true;
    locales_ = std::filesystem::temp_directory_path() / ("loc_test_tr_" + std::to_string(::getpid()));
    std::filesystem::create_directories(locales_);
    std::string command = "localedef -i tr_TR -f UTF-8 '" + (locales_ / "tr_TR.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    ::setenv("LOCPATH", locales_.c_str(), 1);
    // The C library searches LOCPATH, so it has to be set before this second try. On a null result
    // the process keeps its earlier locale and the caller carries on with that.
    return std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
  }

  std::filesystem::path tables_;
  std::filesystem::path locales_;
};

TEST_F(LocalizationTest, KeysAreTheTrimmedLowerCaseTextWhateverTheLocale) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      {"PLAY", "play"},
      {"PLAY\n", "play"},
      {"  Play  ", "play"},
      {"PLAY\r\n", "play"},
      {"\tSURPRISE ME!\n", "surprise me!"},
      {"TWO LINES\n\n", "two lines"},
      {"LEVEL {0}", "level {0}"},
      {"TIME LIMIT", "time limit"},  // the capital I that a Turkish locale lowers to a dotless i
      {"ÇİFT", "Çİft"},              // only A-Z changes; keys are English texts
      {"", ""},
      {" \n", ""},
  };
  // Under a Turkish locale a culture-aware tolower leaves "I" alone (its lower case is a dotless
  // i, which a byte cannot hold), so "TITLE" became "tItle" and matched nothing.
  bool turkish = UseTurkishLocale();
  // The cases run either way; the trace tells a reader of a failure which locale was active.
  SCOPED_TRACE(turkish ? "under tr_TR" : "no Turkish locale could be made");
  for (const Case& c : cases) EXPECT_EQ(LocalizationManager::NormaliseKey(c.text), c.key) << '"' << c.text << '"';
  EXPECT_EQ(LanguageFromShortForm("IT"), L::Italian);
  EXPECT_EQ(LanguageFromDeviceName("TR_TR"), L::Turkish);
}

// French lacks "general_days" although English has it: a lookup reads the loaded table alone and
// doesn't borrow single texts from English. The "blank" entry is present in both, but its empty
// value counts as no text.
TEST_F(LocalizationTest, LooksUpByKeyAndByEnglishText) {
  UseTables({{"localization_en",
              R"({"items": [{"key": "play", "value": "PLAY"}, {"key": "general_days", "value": "DAY {0}"},
                            {"key": "blank", "value": ""}]})"},
             {"localization_fr", R"({"items": [{"key": "play", "value": "JOUER"}, {"key": "blank", "value": ""}]})"}});
  LocalizationManager* manager = MakeManager();
  manager->Debug_ChangeLanguage(L::French);

  EXPECT_EQ(manager->GetLocalizedValueByEnglishTextAsKey("PLAY\n"), "JOUER");
  EXPECT_EQ(manager->GetLocalizedValueByEnglishTextAsKey("  Play  "), "JOUER");
  // Holds the normalised key of the latest lookup by English text, here from "  Play  ".
  EXPECT_EQ(manager->tempLocalizationKey(), "play");
  EXPECT_EQ(manager->GetLocalizedValue("play"), "JOUER");
  EXPECT_EQ(manager->GetLocalizedValue("PLAY"), std::nullopt) << "keys are exact";
  // A missing or empty text never blanks what the screen shows.
  EXPECT_EQ(manager->GetLocalizedValue("general_days"), std::nullopt);
  EXPECT_EQ(manager->GetLocalizedValue("blank"), std::nullopt);
  EXPECT_EQ(manager->GetLocalizedValueOr("blank", "SOMETHING"), "SOMETHING");
  // The caller gets its text back as written, with its capital, and not the normalised "blank".
  EXPECT_EQ(manager->GetLocalizedValueByEnglishTextAsKey("Blank"), "Blank");
}

TEST_F(LocalizationTest, ReportsMissingAndEmptyTextsWithTheirContext) {
  UseTables({{"localization_en", R"({"items": [{"key": "play", "value": "PLAY"}]})"},
             {"localization_ru", R"({"items": [{"key": "play", "value": "ИГРАТЬ"}, {"key": "empty", "value": ""}]})"}});
  // Stored so that the report has a level to carry; it comes back below as missionID 5.
  engine::Prefs::SetInt("totalLevelIndex", 5);
  LocalizationManager* manager = MakeManager();
  manager->Debug_ChangeLanguage(L::Russian);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::GameObject* menu = engine::GameObject::Create("Menu", canvas->transform());
  engine::GameObject* label = engine::GameObject::Create("Label", menu->transform());

  // A missing text is reported if it contains a letter of some script. "12345" and "+150 ★" have
  // none and stay silent, while the x makes "x3" count. "PLAY" is silent because it is found.
  struct Case {
    const char* text;
    const char* event;  // null: no report
  } cases[] = {
      {"NO SUCH TEXT", kKeyNotExist},
      {"12345", nullptr},
      {"100%", nullptr},
      {"+150 ★", nullptr},
      {"x3", kKeyNotExist},
      {"ЗВУК?", kKeyNotExist},
      {"音效", kKeyNotExist},
      {"Empty", kEmptyValue},
      {"PLAY", nullptr},
  };
  for (const Case& c : cases) {
    // Clearing the records for each case makes the counts below belong to this one lookup.
    Analytics::ResetForTests();
    EXPECT_EQ(manager->GetLocalizedValueByEnglishTextAsKey(c.text, label),
              std::string(c.text) == "PLAY" ? "ИГРАТЬ" : c.text);
    // The sum rules out a lookup that raises both events; the check below then tells which of the
    // two it was.
    EXPECT_EQ(Analytics::Count(kKeyNotExist) + Analytics::Count(kEmptyValue), c.event ? 1 : 0) << c.text;
    if (c.event) {
      EXPECT_EQ(Analytics::Count(c.event), 1) << c.text;
    }
  }

  Analytics::ResetForTests();
  engine::LogCapture log;
  // The outer blank, capitals and line break show that the report carries both forms: the raw text
  // under "key" and the normalised one under "tempLocalizedString".
  manager->GetLocalizedValueByEnglishTextAsKey(" No Such Text\n", label);
  const Analytics::Record* report = Analytics::Last(kKeyNotExist);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->params.at("key"), " No Such Text\n");
  EXPECT_EQ(report->params.at("tempLocalizedString"), "no such text");
  EXPECT_EQ(report->params.at("jsonFileName"), "localization_ru");
  EXPECT_EQ(report->params.at("missionID"), 5);
  EXPECT_EQ(report->params.at("vipLevelID"), 0);
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  EXPECT_EQ(report->params.at("activeScenePath"), scene ? scene->name() : "");
  EXPECT_EQ(report->params.at("gameObjectPath"), "/Canvas/Menu/Label");
  // The caller by name, file and line, not a call stack of raw addresses.
  const std::string caller = report->params.at("stackTrace").get<std::string>();
  EXPECT_NE(caller.find("ReportsMissingAndEmptyTextsWithTheirContext"), std::string::npos) << caller;
  EXPECT_NE(caller.find("(LocalizationTest.cpp:"), std::string::npos) << caller;
  EXPECT_EQ(caller.find("0x"), std::string::npos) << caller;
  // The log line repeats the key, table, object path and caller of the report. The capture began
  // after the loop, so the earlier "NO SUCH TEXT" case isn't counted.
  EXPECT_EQ(log.Count("'no such text' in localization_ru at /Canvas/Menu/Label, from " + caller), 1);

  manager->GetLocalizedValueByEnglishTextAsKey("NO SUCH TEXT");
  // Without an object the report writes the word null, although GetGameObjectPath itself returns
  // an empty string for a null object.
  EXPECT_EQ(Analytics::Last(kKeyNotExist)->params.at("gameObjectPath"), "null");
}

// Each case breaks the German table in another way and expects the same result: German remains the
// chosen language, but its texts come from the English file.
TEST_F(LocalizationTest, AnUnloadableTableFallsBackToEnglishAndReportsNameIt) {
  const std::string english = R"({"items": [{"key": "play", "value": "PLAY"}]})";
  struct Case {
    const char* name;
    std::string table;  // empty: no such file
  } cases[] = {
      {"missing", ""},
      {"not JSON", "{\"items\": [{\"key\": "},
      {"no items list", R"({"entries": []})"},
      {"items not a list", R"({"items": {"key": "play", "value": "JOUER"}})"},
      {"too deep", std::string(200, '[') + std::string(200, ']')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> files = {{"localization_en", english}};
    if (!c.table.empty()) files.push_back({"localization_de", c.table});
    UseTables(files);
    // The first manager stays the instance and a later one removes itself, so each case needs a
    // restarted engine. SNPCore is then set up again, as SetUp did for the first start.
    Restart();
    SNPCore::Setup();
    LocalizationManager* manager = MakeManager();
    Analytics::ResetForTests();
    manager->Debug_ChangeLanguage(L::German);
    EXPECT_EQ(manager->Language(), L::German);
    // Two names are kept apart here: the file the language asks for and the file whose texts are
    // in use. Reports name the second, so a miss points to the table that was really searched.
    EXPECT_EQ(manager->localizationFileName(), "localization_de");
    EXPECT_EQ(manager->loadedJsonFileName(), "localization_en");
    EXPECT_EQ(manager->GetLocalizedValue("play"), "PLAY");
    manager->GetLocalizedValueByEnglishTextAsKey("NOT THERE");
    ASSERT_TRUE(Analytics::Last(kKeyNotExist));
    EXPECT_EQ(Analytics::Last(kKeyNotExist)->params.at("jsonFileName"), "localization_en");
  }
}

// With English unreadable too there is nothing to fall back on: the loaded name stays empty and a
// lookup returns the text it was given.
TEST_F(LocalizationTest, WithoutAnyTableTextsStayEnglish) {
  UseTables({{"localization_en", "not json"}});
  // Opened before the manager is made, because loading, and so its messages, starts with creation.
  engine::LogCapture log;
  LocalizationManager* manager = MakeManager();
  EXPECT_EQ(manager->loadedJsonFileName(), "");
  EXPECT_EQ(manager->GetLocalizedValueByEnglishTextAsKey("PLAY"), "PLAY");
  EXPECT_GE(log.Count("no table loaded"), 1);
}

// Key "a" appears three times, which gives two warnings. The number key, the entry without a key,
// the null value and the bare string make four skipped entries. "c" comes after them and still
// loads, so one bad entry doesn't end the reading.
TEST_F(LocalizationTest, ARepeatedKeyKeepsItsFirstTextAndBadEntriesAreSkipped) {
  UseTables({{"localization_en", R"({"items": [
      {"key": "a", "value": "first"}, {"key": "a", "value": "second"}, {"key": "a", "value": "third"},
      {"key": 5, "value": "number key"}, {"value": "no key"}, {"key": "b", "value": null}, "text",
      {"key": "c", "value": "C"}]})"}});
  engine::LogCapture log;
  LocalizationManager* manager = MakeManager();
  EXPECT_EQ(manager->GetLocalizedValue("a"), "first");
  EXPECT_EQ(manager->GetLocalizedValue("b"), std::nullopt);
  EXPECT_EQ(manager->GetLocalizedValue("c"), "C");
  EXPECT_EQ(log.Count("LoadLocalizedTexts -> [Warning] key = a already exists!"), 2);
  EXPECT_EQ(log.Count("has no string \"key\" and \"value\"; skipped"), 4);
}

// The last language is 11, so 12, 1000 and -1 lie outside on either side and must map to English
// instead of indexing past a table.
TEST_F(LocalizationTest, LanguagesOutsideTheEnumLoadEnglish) {
  struct Case {
    int language;
    LanguageShortForm shortForm;
  } cases[] = {{0, LanguageShortForm::en},   {1, LanguageShortForm::zh_TW}, {7, LanguageShortForm::kr},
               {11, LanguageShortForm::tr},  {12, LanguageShortForm::en},   {-1, LanguageShortForm::en},
               {1000, LanguageShortForm::en}};
  for (const Case& c : cases)
    EXPECT_EQ(LocalizationManager::GetLocalizationShortForm(static_cast<L>(c.language)), c.shortForm) << c.language;

  LocalizationManager* manager = MakeManager();
  for (int language : {12, -1}) {
    // Switching to Japanese first makes the fall back to English a visible change; otherwise the
    // English file loaded at the start would satisfy the checks.
    manager->Debug_ChangeLanguage(L::Japanese);
    manager->LoadLocalizationText(static_cast<L>(language));
    EXPECT_EQ(manager->localizationFileName(), "localization_en") << language;
    EXPECT_EQ(manager->loadedJsonFileName(), "localization_en") << language;

    // LoadLocalizationText is checked for the file alone, whereas Debug_ChangeLanguage must also
    // record English as the language, not the number it was given.
    manager->Debug_ChangeLanguage(L::Japanese);
    manager->Debug_ChangeLanguage(static_cast<L>(language));
    EXPECT_EQ(manager->Language(), L::English) << language;
    EXPECT_EQ(manager->loadedJsonFileName(), "localization_en") << language;
  }
}

// Case and the choice of - or _ don't matter. German and Russian accept a region after the
// language, as in "de_AT", but Chinese, Portuguese and Spanish need the exact region: "zh", "pt"
// and "es_MX" give English. Korean answers to both "ko" and "kr".
TEST_F(LocalizationTest, SystemLanguageCountsOnlyWhenItsRowIsEnabled) {
  struct Case {
    const char* device;
    L expected;  // with every row enabled
  } cases[] = {
      {"en", L::English},
      {"fr", L::French},
      {"de_AT", L::German},
      {"it", L::Italian},
      {"ja", L::Japanese},
      {"ko", L::Korean},
      {"kr", L::Korean},
      {"ru_RU", L::Russian},
      {"TR", L::Turkish},
      {"zh-TW", L::Chinese_Traditional},
      {"zh_CN", L::Chinese_Simplified},
      {"zh", L::English},
      {"pt_BR", L::Portuguese_Brazil},
      {"pt", L::English},
      {"es_ES", L::Spanish_Spain},
      {"es_MX", L::English},
      {"xx", L::English},
      {"", L::English},
  };
  LocalizationManager* manager = MakeManager();
  for (const Case& c : cases) {
    engine::Application::SetSystemLanguage(c.device);
    EXPECT_EQ(manager->GetSystemLanguage(), c.expected) << c.device;
  }
  // The same manager is given a new configuration, so the rows must be consulted at each call and
  // not remembered from the start.
  manager->_localizationConfig = std::make_shared<LocalizationConfig>();
  for (const Case& c : cases) {
    engine::Application::SetSystemLanguage(c.device);
    EXPECT_EQ(manager->GetSystemLanguage(), L::English) << c.device << " with only English enabled";
  }
}

TEST_F(LocalizationTest, FontsComeFromTheLanguagesRow) {
  auto config = AllLanguages();
  // Indexing by the enum value works while the list is complete, so this comes before the Korean
  // row is erased.
  config->arrayOfSupportedLanguages[static_cast<int>(L::French)].font = nullptr;
  std::erase_if(config->arrayOfSupportedLanguages,
                [](const LanguageInfo& row) { return row.longLanForm == L::Korean; });
  LocalizationManager* manager = MakeManager(config);
  EXPECT_EQ(manager->Font(), nullptr) << "no font before the first change";

  manager->Debug_ChangeLanguage(L::Japanese);
  EXPECT_EQ(manager->Font(), engine::Fonts::Default());

  engine::LogCapture log;
  // A row without a font gives no font and one log message. A language without a row, as Korean
  // below, gets the default font instead.
  manager->Debug_ChangeLanguage(L::French);
  EXPECT_EQ(manager->Font(), nullptr);
  EXPECT_EQ(log.Count("Localization:: please set font for French"), 1);

  manager->Debug_ChangeLanguage(L::Korean);
  EXPECT_EQ(manager->Font(), engine::Fonts::Bold()) << "no row: the default font";
}

// The newcomer loses its component but its object stays, since other components may sit on it. The
// first manager keeps its language and table.
TEST_F(LocalizationTest, TheFirstManagerStaysAndANewcomerRemovesItsComponent) {
  LocalizationManager* first = MakeManager();
  first->Debug_ChangeLanguage(L::Italian);
  // Held as a Ref because the component is destroyed in the step below; the Ref then tests false,
  // where a plain pointer would dangle.
  engine::Ref<LocalizationManager> second = MakeManager(AllLanguages(), "Second");
  eng->Step();
  EXPECT_EQ(LocalizationManager::Instance(), first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(engine::GameObject::Find("Second"));
  EXPECT_EQ(first->Language(), L::Italian);
  EXPECT_EQ(first->loadedJsonFileName(), "localization_it");
}

// Each {0} is replaced, so "{0} x {0}" with "2" gives "2 x 2". Other numbers, unclosed braces and
// formats without a placeholder come out unchanged.
TEST_F(LocalizationTest, FormatsFillEveryPlaceholderZero) {
  struct Case {
    const char* format;
    const char* argument;
    const char* text;
  } cases[] = {
      {"DAY {0}", "3", "DAY 3"},   {"{0}. GÜN", "2", "2. GÜN"}, {"NO NUMBER", "5", "NO NUMBER"},
      {"{0} x {0}", "2", "2 x 2"}, {"{1} {0}", "a", "{1} a"},   {"{", "a", "{"},
      {"{0", "a", "{0"},           {"第{0}天", "12", "第12天"}, {"", "a", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizationManager::Format(c.format, c.argument), c.text) << c.format;
}

// The letter test decides whether a missing text is worth a report. It works on whole characters,
// so É or 日 count, while a lone lead byte such as \xC3 does not.
TEST_F(LocalizationTest, ObjectPathsAndLetters) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* child = engine::GameObject::Create("Child", root->transform());
  EXPECT_EQ(LocalizationManager::GetGameObjectPath(child), "/Root/Child");
  EXPECT_EQ(LocalizationManager::GetGameObjectPath(root), "/Root");
  EXPECT_EQ(LocalizationManager::GetGameObjectPath(nullptr), "");

  // Combining marks and the digits of other scripts are not letters: nothing there to translate.
  struct Case {
    const char* text;
    bool letter;
  } cases[] = {{"123", false},  {"1 000 000", false}, {"+50%", false},     {"★★★", false},
               {"→ !?", false}, {"\xC3", false},      {"１２３！", false}, {"a", true},
               {"3x", true},    {"É", true},          {"日", true},        {"ひ", true},
               {"한", true},    {"Ж", true},          {"ı", true},         {"\u0301\u0308", false},
               {"٣٤", false},   {"१२", false},        {"\u3099", false}};
  for (const Case& c : cases)
    EXPECT_EQ(LocalizationManager::CheckStringContainsLetter(c.text), c.letter) << '"' << c.text << '"';
}

// Labels on a small screen, over the game's own tables.
class LocalizedLabelTest : public LocalizationTest {
 protected:
  // The text component is added and filled before the label, which works on the text beside it and
  // uses that text as its key when labelKey is empty.
  template <class Label, class TextComponent>
  std::pair<Label*, TextComponent*> MakeLabel(const char* name, const char* text, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* t = go->AddComponent<TextComponent>();
    t->text = text;
    auto* label = go->AddComponent<Label>();
    go->SetActive(active);
    return {label, t};
  }
};

// Covers a canvas text, a scene text, a label with a labelKey and one that is disabled during a
// change. The key "Settings" is normalised like an English text, so it finds "settings".
TEST_F(LocalizedLabelTest, LabelsFollowLanguageChangesOnlyWhileEnabled) {
  LocalizationManager* manager = MakeManager();
  auto [canvasLabel, canvasText] = MakeLabel<LocalizedLabelCanvasText, engine::Text>("Play", "PLAY");
  auto [sceneLabel, sceneText] = MakeLabel<LocalizedLabelSceneText, engine::TextMesh3D>("Sign", "SHOP");
  auto [keyed, keyedText] = MakeLabel<LocalizedLabelCanvasText, engine::Text>("Keyed", "");
  keyed->labelKey = "Settings";
  auto [hidden, hiddenText] = MakeLabel<LocalizedLabelCanvasText, engine::Text>("Hidden", "PLAY");
  auto bold = engine::Fonts::Bold();
  // Differs from the rows' font, so both the switch to the language's font and the return to the
  // text's own can be seen.
  canvasText->font = bold;
  eng->Step();
  EXPECT_EQ(canvasText->text, "PLAY");
  EXPECT_EQ(keyedText->text, "SETTINGS") << "the English table's text on the first frame";

  hidden->gameObject()->SetActive(false);
  manager->Debug_ChangeLanguage(L::French);
  EXPECT_EQ(canvasText->text, "JOUER");
  EXPECT_EQ(sceneText->text, "BOUTIQUE");
  EXPECT_EQ(keyedText->text, "PARAMÈTRES");
  EXPECT_EQ(canvasText->font, manager->Font()) << "the language's font";
  EXPECT_EQ(hiddenText->text, "PLAY") << "disabled labels do not follow";

  hidden->gameObject()->SetActive(true);
  eng->Step();
  EXPECT_EQ(hiddenText->text, "PLAY") << "re-enabled, it waits for the next change";
  manager->Debug_ChangeLanguage(L::German);
  EXPECT_EQ(hiddenText->text, "SPIELEN");
  // The label must look up its original "SHOP" again, not the "BOUTIQUE" now on screen, which is
  // no key. The count of missing keys at the end would reveal such a lookup.
  EXPECT_EQ(sceneText->text, "LADEN");

  manager->Debug_ChangeLanguage(L::English);
  EXPECT_EQ(canvasText->text, "PLAY");
  EXPECT_EQ(canvasText->font, bold) << "English keeps the text's own font";
  EXPECT_EQ(Analytics::Count(kKeyNotExist), 0);
}

// The text is "Play" while the English table has "PLAY", so a write in English would be noticed.
TEST_F(LocalizedLabelTest, TheRegularLabelWritesOnlyWhenAskedAndNotInEnglish) {
  LocalizationManager* manager = MakeManager();
  auto [label, text] = MakeLabel<LocalizedLabelTextRegular, engine::Text>("Regular", "Play");
  label->labelKey = "Play";
  eng->Step();
  manager->Debug_ChangeLanguage(L::Spanish_Spain);
  EXPECT_EQ(text->text, "Play") << "it never updates by itself";
  label->UpdateText();
  EXPECT_EQ(text->text, "JUGAR");
  manager->Debug_ChangeLanguage(L::English);
  // Put back by hand, since the Spanish text is still there and this label doesn't react to the
  // change.
  text->text = "Play";
  label->UpdateText();
  // The lookup itself still runs in English and its result is kept in localizedText; just the
  // write to the text component is left out.
  EXPECT_EQ(label->localizedText, "PLAY");
  EXPECT_EQ(text->text, "Play") << "English is left as written";
}

// The label has its own language enum with other numbers, so comparing values would shrink the
// wrong languages. On a match the largest font size drops from 72 to MaxSize 40; otherwise it
// stays at 72.
TEST_F(LocalizedLabelTest, ResizeMatchesItsOwnLanguagesByName) {
  struct Case {
    L language;
    std::vector<ResizeLocalizedLabel::Language> list;
    bool resized;
  } cases[] = {
      {L::Portuguese_Brazil, {ResizeLocalizedLabel::Language::Portugese}, true},
      {L::Korean, {ResizeLocalizedLabel::Language::Portugese}, false},  // the same number, another language
      {L::Chinese_Traditional, {ResizeLocalizedLabel::Language::Chinese_Trad}, true},
      {L::Spanish_Spain, {ResizeLocalizedLabel::Language::French, ResizeLocalizedLabel::Language::Spanish}, true},
      {L::Turkish, {ResizeLocalizedLabel::Language::Spanish}, false},
      {L::English, {ResizeLocalizedLabel::Language::Chinese_Trad}, false},
  };
  LocalizationManager* manager = MakeManager();
  for (const Case& c : cases) {
    // The language is set before the label exists, so the size must be settled when the label
    // starts, in the step below.
    manager->Debug_ChangeLanguage(c.language);
    auto [resize, text] = MakeLabel<ResizeLocalizedLabel, engine::Text>("Resized", "PLAY");
    resize->MaxSize = 40;
    resize->resizeList = c.list;
    text->fontSizeMax = 72;
    eng->Step();
    EXPECT_EQ(text->fontSizeMax, c.resized ? 40 : 72) << LanguageName(c.language);
  }
}

TEST_F(LocalizedLabelTest, DevelopmentButtonAndLanguageNameAndSample) {
  LocalizationManager* manager = MakeManager();
  auto [script, nameText] = MakeLabel<SystemLanguageScript, engine::Text>("Language", "");
  engine::GameObject* buttonObject = engine::GameObject::Create("Japanese");
  auto* button = buttonObject->AddComponent<engine::Button>();
  buttonObject->AddComponent<Debug_LocaliziationButton>()->localizationLanguage = L::Japanese;
  engine::GameObject* sample = engine::GameObject::Create("Sample");
  auto* level = engine::GameObject::Create("Level", sample->transform())->AddComponent<engine::Text>();
  auto* day = engine::GameObject::Create("Day", sample->transform())->AddComponent<engine::Text>();
  auto* controller = sample->AddComponent<UI_Controller>();
  controller->Level = level;
  controller->DayComplete = day;
  eng->Step();
  EXPECT_EQ(nameText->text, "English");
  EXPECT_EQ(level->text, "Level 1");
  EXPECT_EQ(day->text, "Day 1 complete!");

  // The texts are checked without another step, so the press has to change the language and
  // refresh the listeners within the same call.
  button->Press();
  EXPECT_EQ(manager->Language(), L::Japanese);
  EXPECT_EQ(manager->loadedJsonFileName(), "localization_ja");
  EXPECT_EQ(nameText->text, "Japanese");
  EXPECT_EQ(level->text, "レベル1");
  // The number stands first here but in the middle of "Day 1 complete!", which works because it is
  // filled into the translated format and not appended to a word.
  EXPECT_EQ(day->text, "1日目クリア！");
  EXPECT_EQ(Analytics::Count(kKeyNotExist), 0);
}

// The game as started with --lang: the boot scene's manager applies the language once.
TEST_F(LocalizationTest, TheStartLanguageIsAppliedInTheRealGame) {
  for (int i = 0; i < kLanguageCount; ++i) {
    auto language = static_cast<L>(i);
    // Relies on both enums listing the languages in the same order, so that one index names the
    // same language in each.
    std::string shortForm(ShortFormName(static_cast<LanguageShortForm>(i)));
    SCOPED_TRACE(shortForm);
    Restart();
    // A fresh store in memory keeps anything saved during one language's run from reaching the
    // next.
    engine::Prefs::OpenInMemory();
    Analytics::ResetForTests();
    engine::Application::SetSystemLanguage(shortForm);
    int changes = 0;
    // Subscribed before the boot, because the change happens during it.
    int id = LocalizationManager::onLanguageChanged.Subscribe([&] { ++changes; });
    bool booted = BootToLevel();
    // Comes before the assertion, which may leave the function: the callback refers to the local
    // counter and must not outlive it.
    LocalizationManager::onLanguageChanged.Unsubscribe(id);
    ASSERT_TRUE(booted);
    // Gives labels that appear after the boot time to look up their texts, so that their missing
    // keys are counted too.
    for (int f = 0; f < 300; ++f) eng->Step();
    LocalizationManager* manager = LocalizationManager::Instance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->Language(), language);
    EXPECT_EQ(manager->loadedJsonFileName(), "localization_" + shortForm);
    // English is what the manager starts with, so it raises no event; another language must raise
    // exactly one.
    EXPECT_EQ(changes, language == L::English ? 0 : 1);
    EXPECT_EQ(Analytics::Count(kKeyNotExist), 0);
    EXPECT_EQ(Analytics::Count(kEmptyValue), 0);
  }
}

// The game must still boot with a code it doesn't know, stay in English and mention the code once
// in the log.
TEST_F(LocalizationTest, AnUnknownStartLanguageStaysEnglish) {
  engine::Application::SetSystemLanguage("xx_YY");
  engine::LogCapture log;
  ASSERT_TRUE(BootToLevel());
  ASSERT_TRUE(LocalizationManager::Instance());
  EXPECT_EQ(LocalizationManager::Instance()->Language(), L::English);
  EXPECT_EQ(log.Count("unknown language 'xx_YY'"), 1);
}

}  // namespace
}  // namespace game::testing
