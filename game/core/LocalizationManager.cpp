/*
 * Holds the texts of one language at a time in a map and swaps the whole map when the language
 * changes. Loading goes from language to short form to file name to parsed table, with the English
 * table as the fallback. Lookups either take a key as it is or derive one from the English text;
 * the latter return that English text on a miss and report it to the log and analytics. Reports
 * read the last derived key and the loaded table's name from members, so both must be set first.
 */
#include "game/core/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"
#include "engine/store/Prefs.h"
#include "engine/text/Unicode.h"
#include "game/core/SNPAnalytics.h"

namespace game {

namespace {

// Compares plain characters because std::isspace depends on the locale and is undefined for
// negative char values, which UTF-8 bytes can be.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The caller a report names: its function, file and line (the file without its folders).
std::string CallerText(const std::source_location& caller) {
  // "game/ui/Label.cpp" becomes "Label.cpp"; a name without a slash stays whole.
  std::string_view file = caller.file_name();
  if (size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(caller.function_name()) + " (" + std::string(file) + ":" + std::to_string(caller.line()) + ")";
}

}  // namespace

// Only a missing or wrongly typed "items" list fails the whole table; a bad entry costs just
// itself. An empty list is still a loaded table, so it does not trigger the English fallback.
std::optional<LocalizationData> LocalizationData::FromJson(const nlohmann::json& json, std::string_view source) {
  if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) {
    engine::Log::Error("Localization: " + std::string(source) + " has no \"items\" list");
    return std::nullopt;
  }
  LocalizationData data;
  const nlohmann::json& items = json["items"];
  for (size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& item = items[i];
    // The contains checks must come before the subscripts: on a const json object, operator[] with
    // an absent key is undefined.
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
        !item["value"].is_string()) {
      engine::Log::Error("Localization: entry " + std::to_string(i) + " of " + std::string(source) +
                         " has no string \"key\" and \"value\"; skipped");
      continue;
    }
    data.items.push_back({item["key"].get<std::string>(), item["value"].get<std::string>()});
  }
  return data;
}

void LocalizationManager::OnCreated() {
  // An instance that does not win the singleton slot leaves here, before it loads a table or marks
  // its object to survive scene loads.
  if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent)) return;
  engine::DontDestroyOnLoad(gameObject());
  if (!_localizationConfig) engine::Log::Error("Localization: no configuration; texts keep their own fonts");
  // English is loaded first so that texts exist even when the start language is unknown. An
  // English start therefore skips Debug_ChangeLanguage, and raises no onLanguageChanged.
  language_ = LocalizationLanguageEnum::English;
  LoadLocalizationText(language_);
  ApplyStartLanguage();
}

// The language asked for on the command line (the engine's system language carries it) is
// applied once, as the development button would; the device's own default stays English.
void LocalizationManager::ApplyStartLanguage() {
  const std::string& asked = engine::Application::systemLanguage();
  if (asked.empty()) return;
  // The exact short form is tried first, then the looser device form: "fr-CA" is no short form but
  // is read as French by its code. The row's isEnabled flag is not consulted here.
  std::optional<LocalizationLanguageEnum> language = LanguageFromShortForm(asked);
  if (!language) language = LanguageFromDeviceName(asked);
  if (!language) {
    engine::Log::Warning("Localization: unknown language '" + asked + "'; staying in English");
    return;
  }
  if (*language != LocalizationLanguageEnum::English) Debug_ChangeLanguage(*language);
}

LanguageShortForm LocalizationManager::GetLocalizationShortForm(LocalizationLanguageEnum language) {
  int v = static_cast<int>(language);
  // English and every value outside the enum end at en, so a file name can always be built.
  return v >= 1 && v < kLanguageCount ? static_cast<LanguageShortForm>(v) : LanguageShortForm::en;
}

std::string LocalizationManager::FileNameOf(LocalizationLanguageEnum language) {
  return Format(kFileNameFormat, ShortFormName(GetLocalizationShortForm(language)));
}

void LocalizationManager::LoadLocalizationText(LocalizationLanguageEnum language) {
  _localizationFileName = FileNameOf(language);
  LoadLocalizedTexts(_localizationFileName);
}

void LocalizationManager::LoadLocalizedTexts(const std::string& fileName) {
  const std::string english = FileNameOf(LocalizationLanguageEnum::English);
  std::optional<LocalizationData> data;
  std::string loaded = fileName;
  // Runs at most twice: a failed table is replaced by the English name, and a failure with that
  // name ends the loop with no data.
  for (;;) {
    if (std::optional<std::string> text = engine::DataPaths::ReadTextResource(kResourceFolder + loaded))
      if (std::optional<nlohmann::json> json = engine::ParseJson(*text, 64, loaded))
        data = LocalizationData::FromJson(*json, loaded);
    if (data || loaded == english) break;
    engine::Log::Warning("Localization: table " + loaded + " could not be loaded; loading " + english);
    loaded = english;
  }
  // Cleared only after reading, but before the check, so a total failure leaves an empty map
  // rather than the previous language's texts.
  _localizedTexts.clear();
  if (!data) {
    engine::Log::Error("Localization: no table loaded; texts stay in English");
    _loadedJsonFileName.clear();
    return;
  }
  for (LocalizationItem& item : data->items) {
    // The first entry of a duplicate key wins. Keys are stored as written, so
    // GetLocalizedValueByEnglishTextAsKey finds only those already trimmed and in lower case.
    if (_localizedTexts.count(item.key)) {
      engine::Log::Warning("LoadLocalizedTexts -> [Warning] key = " + item.key + " already exists!");
      continue;
    }
    _localizedTexts.emplace(std::move(item.key), std::move(item.value));
  }
  // The table actually in the map, so reports never name one that was not loaded.
  _loadedJsonFileName = loaded;
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(const std::string& key) const {
  auto it = _localizedTexts.find(key);
  // An empty translation counts as missing, so GetLocalizedValueOr shows the English text instead
  // of a blank.
  if (it == _localizedTexts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::string LocalizationManager::GetLocalizedValueOr(const std::string& key, const std::string& englishText) const {
  return GetLocalizedValue(key).value_or(englishText);
}

// Trims the ends and lowers A-Z: " Tap To Start\r\n" becomes "tap to start". Inner spaces and line
// breaks stay and are part of the key.
std::string LocalizationManager::NormaliseKey(std::string_view text) {
  if (text.ends_with("\r\n"))
    text.remove_suffix(2);
  else if (text.ends_with('\n'))
    text.remove_suffix(1);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return ToLowerAscii(text);
}

std::string LocalizationManager::GetLocalizedValueByEnglishTextAsKey(const std::string& englishText,
                                                                     const engine::GameObject* object,
                                                                     std::source_location caller) {
  // Kept in a member because Report names it beside the original text.
  _tempLocalizationKey = NormaliseKey(englishText);
  auto it = _localizedTexts.find(_tempLocalizationKey);
  if (it != _localizedTexts.end()) {
    if (!it->second.empty()) return it->second;
    Report("localizationManager_empty_key_value", englishText, object, caller);
    return englishText;
  }
  // Text without letters, such as "25", has nothing to translate, so its miss goes unreported.
  if (CheckStringContainsLetter(englishText)) Report("localizationManager_key_not_exist", englishText, object, caller);
  return englishText;
}

void LocalizationManager::Report(const char* eventName, const std::string& text, const engine::GameObject* object,
                                 const std::source_location& caller) const {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const std::string objectPath = object ? GetGameObjectPath(object) : "null";
  // The caller in place of a call stack: a stack's raw addresses name nothing once the game ships.
  const std::string callerText = CallerText(caller);
  EventParams params = {
      {"key", text},
      {"tempLocalizedString", _tempLocalizationKey},
      {"jsonFileName", _loadedJsonFileName},
      {"missionID", engine::Prefs::GetInt("totalLevelIndex")},
      {"vipLevelID", engine::Prefs::GetInt("totalVipLevelIndex")},
      {"activeScenePath", scene ? scene->name() : ""},
      {"gameObjectPath", objectPath},
      {"stackTrace", callerText},
  };
  engine::Log::Warning(std::string("Localization: ") + eventName + " '" + _tempLocalizationKey + "' in " +
                       _loadedJsonFileName + " at " + objectPath + ", from " + callerText);
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, eventName, params, false, false);
}

// The default font serves only a language without a row; a row whose font is unset gives null and
// an error.
std::shared_ptr<engine::Font> LocalizationManager::GetLocalizedFont() const {
  if (!_localizationConfig) return nullptr;
  const LanguageInfo* row = _localizationConfig->Find(language_);
  if (!row) return _localizationConfig->defaultFont;
  if (!row->font) engine::Log::Error("Localization:: please set font for " + std::string(LanguageName(language_)));
  return row->font;
}

LocalizationLanguageEnum LocalizationManager::GetSystemLanguage() const {
  std::optional<LocalizationLanguageEnum> device = LanguageFromDeviceName(engine::Application::systemLanguage());
  // A row is found only if the device language was recognised and a configuration exists, so the
  // dereference of device below is covered by the row check. With the default rows a German device
  // gets English, as only English is enabled.
  const LanguageInfo* row = device && _localizationConfig ? _localizationConfig->Find(*device) : nullptr;
  return row && row->isEnabled ? *device : LocalizationLanguageEnum::English;
}

void LocalizationManager::Debug_ChangeLanguage(LocalizationLanguageEnum language) {
  if (!IsKnownLanguage(language)) {
    engine::Log::Warning("Localization: no language " + std::to_string(static_cast<int>(language)) +
                         "; changing to English");
    language = LocalizationLanguageEnum::English;
  }
  // The order matters: GetLocalizedFont reads language_, and listeners must find the new font and
  // table in place when the event is raised. If the table falls back to English, language_ still
  // holds the language asked for.
  language_ = language;
  font_ = GetLocalizedFont();
  LoadLocalizationText(language_);
  onLanguageChanged.Invoke();
}

std::string LocalizationManager::GetGameObjectPath(const engine::GameObject* object) {
  std::string path;
  // Climbs from the object to the root, putting each name in front: Label under Panel under Canvas
  // gives "/Canvas/Panel/Label". A null object gives an empty path.
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    path = "/" + t->gameObject()->name + path;
  return path;
}

bool LocalizationManager::CheckStringContainsLetter(std::string_view text) { return engine::ContainsLetter(text); }

std::string LocalizationManager::Format(std::string_view format, std::string_view argument) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
    // Replaces each "{0}"; the inserted argument is not scanned again, so a "{0}" inside it stays.
    // Near the end compare sees fewer than three characters and simply does not match.
    if (format.compare(i, 3, "{0}") == 0) {
      out += argument;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace game
