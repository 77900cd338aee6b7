/*
 * Fills the default language rows by counting through the enum, and finds a row by linear search,
 * whatever order the rows are in.
 */
#include "game/core/LocalizationConfig.h"

namespace game {

std::vector<LanguageInfo> LocalizationConfig::DefaultLanguages() {
  std::vector<LanguageInfo> rows;
  for (int i = 0; i < kLanguageCount; ++i) {
    LanguageInfo row;
    // One index casts to both enums because their values match: 1 gives Chinese_Traditional and
    // zh_TW.
    row.longLanForm = static_cast<LocalizationLanguageEnum>(i);
    row.shortTextForm = static_cast<LanguageShortForm>(i);
    row.name = std::string(LanguageName(row.longLanForm));
    row.isEnabled = row.longLanForm == LocalizationLanguageEnum::English;
    rows.push_back(std::move(row));
  }
  return rows;
}

const LanguageInfo* LocalizationConfig::Find(LocalizationLanguageEnum language) const {
  for (const LanguageInfo& row : arrayOfSupportedLanguages)
    if (row.longLanForm == language) return &row;
  return nullptr;
}

}  // namespace game
