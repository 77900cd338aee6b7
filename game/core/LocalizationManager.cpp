#include "game/core/LocalizationManager.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/store/DataPaths.h"
#include "engine/store/Json.h"
#include "engine/store/Prefs.h"
#include "game/core/ServicesSdk.h"

namespace game {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next code point of UTF-8 text from i (advanced past it); a broken sequence reads as
// U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  char32_t cp = lead & (0x3F >> extra);
  bool whole = extra > 0 && i + extra < text.size();
  for (int k = 1; whole && k <= extra; ++k) {
    whole = (byte(i + k) & 0xC0) == 0x80;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (!whole) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return cp;
}

// Letters of the scripts the game writes; outside ASCII, everything but the blocks of
// punctuation, symbols, arrows, shapes and emoji counts.
bool IsLetter(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (c < 0xC0 || c == 0xD7 || c == 0xF7 || c == 0xFFFD) return false;
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, currency, arrows, maths, shapes
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xE000 && c <= 0xF8FF) return false;  // private use
  if (c >= 0xFE30 && c <= 0xFE4F) return false;  // CJK compatibility forms
  if (c >= 0xFF01 && c <= 0xFF20) return false;  // full-width digits and punctuation
  if (c >= 0xFF3B && c <= 0xFF40) return false;
  if (c >= 0xFF5B && c <= 0xFF65) return false;
  if (c >= 0x1F000 && c <= 0x1FAFF) return false;  // emoji and pictographs
  return true;
}

// The call stack, one frame a line, for the missing-text reports.
std::string CurrentStackTrace() {
  void* frames[32];
  int n = backtrace(frames, 32);
  char** symbols = backtrace_symbols(frames, n);
  if (!symbols) return "";
  std::string out;
  for (int i = 1; i < n; ++i) {  // frame 0 is this function
    std::string line = symbols[i];
    // "file(mangled+offset) [address]": show the function's name when it demangles.
    size_t open = line.find('('), plus = line.find('+', open);
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      int status = 0;
      char* name = abi::__cxa_demangle(line.substr(open + 1, plus - open - 1).c_str(), nullptr, nullptr, &status);
      if (status == 0 && name) line = line.substr(0, open + 1) + name + line.substr(plus);
      std::free(name);
    }
    out += line;
    out += '\n';
  }
  std::free(symbols);
  return out;
}

}  // namespace

std::optional<LocalizationData> LocalizationData::FromJson(const nlohmann::json& json, std::string_view source) {
  if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) {
    engine::Log::Error("Localization: " + std::string(source) + " has no \"items\" list");
    return std::nullopt;
  }
  LocalizationData data;
  const nlohmann::json& items = json["items"];
  for (size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& item = items[i];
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
  if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent)) return;
  engine::DontDestroyOnLoad(gameObject());
  if (!_localizationConfig) engine::Log::Error("Localization: no configuration; texts keep their own fonts");
  language_ = LocalizationLanguageEnum::English;
  LoadLocalizationText(language_);
  ApplyStartLanguage();
}

// The language asked for on the command line (the engine's system language carries it) is
// applied once, as the development button would; the device's own default stays English.
void LocalizationManager::ApplyStartLanguage() {
  const std::string& asked = engine::Application::systemLanguage();
  if (asked.empty()) return;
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
  for (;;) {
    if (std::optional<std::string> text = engine::DataPaths::ReadTextResource(kResourceFolder + loaded))
      if (std::optional<nlohmann::json> json = engine::ParseJson(*text, 64, loaded))
        data = LocalizationData::FromJson(*json, loaded);
    if (data || loaded == english) break;
    engine::Log::Warning("Localization: table " + loaded + " could not be loaded; loading " + english);
    loaded = english;
  }
  _localizedTexts.clear();
  if (!data) {
    engine::Log::Error("Localization: no table loaded; texts stay in English");
    _loadedJsonFileName.clear();
    return;
  }
  for (LocalizationItem& item : data->items) {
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
  if (it == _localizedTexts.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::string LocalizationManager::GetLocalizedValueOr(const std::string& key, const std::string& englishText) const {
  return GetLocalizedValue(key).value_or(englishText);
}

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
                                                                     const engine::GameObject* object) {
  _tempLocalizationKey = NormaliseKey(englishText);
  auto it = _localizedTexts.find(_tempLocalizationKey);
  if (it != _localizedTexts.end()) {
    if (!it->second.empty()) return it->second;
    Report("localizationManager_empty_key_value", englishText, object);
    return englishText;
  }
  if (CheckStringContainsLetter(englishText)) Report("localizationManager_key_not_exist", englishText, object);
  return englishText;
}

void LocalizationManager::Report(const char* eventName, const std::string& text,
                                 const engine::GameObject* object) const {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  EventParams params = {
      {"key", text},
      {"tempLocalizedString", _tempLocalizationKey},
      {"jsonFileName", _loadedJsonFileName},
      {"missionID", engine::Prefs::GetInt("totalLevelIndex")},
      {"vipLevelID", engine::Prefs::GetInt("totalVipLevelIndex")},
      {"activeScenePath", scene ? scene->name() : ""},
      {"gameObjectPath", object ? GetGameObjectPath(object) : "null"},
      {"stackTrace", CurrentStackTrace()},
  };
  engine::Log::Warning(std::string("Localization: ") + eventName + " '" + _tempLocalizationKey + "' in " +
                       _loadedJsonFileName);
  SNPAnalytics::LogEvent(AnalyticsTargets::ANALYTICS_TARGET_FIREBASE, eventName, params, false, false);
}

std::shared_ptr<engine::Font> LocalizationManager::GetLocalizedFont() const {
  if (!_localizationConfig) return nullptr;
  const LanguageInfo* row = _localizationConfig->Find(language_);
  if (!row) return _localizationConfig->defaultFont;
  if (!row->font) engine::Log::Error("Localization:: please set font for " + std::string(LanguageName(language_)));
  return row->font;
}

LocalizationLanguageEnum LocalizationManager::GetSystemLanguage() const {
  std::optional<LocalizationLanguageEnum> device = LanguageFromDeviceName(engine::Application::systemLanguage());
  const LanguageInfo* row = device && _localizationConfig ? _localizationConfig->Find(*device) : nullptr;
  return row && row->isEnabled ? *device : LocalizationLanguageEnum::English;
}

void LocalizationManager::Debug_ChangeLanguage(LocalizationLanguageEnum language) {
  if (!IsKnownLanguage(language)) {
    engine::Log::Warning("Localization: no language " + std::to_string(static_cast<int>(language)) +
                         "; changing to English");
    language = LocalizationLanguageEnum::English;
  }
  language_ = language;
  font_ = GetLocalizedFont();
  LoadLocalizationText(language_);
  onLanguageChanged.Invoke();
}

std::string LocalizationManager::GetGameObjectPath(const engine::GameObject* object) {
  std::string path;
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    path = "/" + t->gameObject()->name + path;
  return path;
}

bool LocalizationManager::CheckStringContainsLetter(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (IsLetter(NextCodePoint(text, i))) return true;
  return false;
}

std::string LocalizationManager::Format(std::string_view format, std::string_view argument) {
  std::string out;
  for (size_t i = 0; i < format.size();) {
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
