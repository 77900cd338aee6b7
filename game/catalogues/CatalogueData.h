// The catalogues' records, read from the game data folder: one JSON file per catalogue holding
// its list under the record array's field name. Each record is checked as it is read; every
// failure is one error line naming the file, the index and the field, and a refused record keeps
// its place (ids are indices: tracks and daily rewards store them) as a default record without a
// name, which has no keys and is left out of the panels. Refused: a wrong JSON type, an unknown
// enumeration name, a colour that is not one, an empty name or one another record already uses,
// and a type out of order where record type - 1 is looked up. A texture path nothing registered
// or an icon shape no painter knows is logged and gives the visible fallback.
#pragma once
#include <string_view>
#include <vector>

#include "game/catalogues/CuttingManager.h"
#include "game/catalogues/IceCreamConeManager.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/IceCreamFillingManager.h"
#include "game/catalogues/IceCreamLiquidManager.h"
#include "game/catalogues/IngredientManager.h"
#include "game/catalogues/LiquidManager.h"
#include "game/catalogues/PopsicleIngredientManager.h"
#include "game/catalogues/PopsicleLiquidManager.h"
#include "game/catalogues/PopsicleMoldManager.h"
#include "game/catalogues/PopsicleToppingManager.h"
#include "game/catalogues/ScoopManager.h"
#include "game/catalogues/SnowConeSyrupManager.h"
#include "game/catalogues/ToppingManager.h"
#include "game/catalogues/WaffleIngredientManager.h"
#include "game/catalogues/WaffleMoldManager.h"
#include "game/catalogues/WaffleSpreadManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"

namespace game::CatalogueData {

// The file of each record type, under the game data folder.
template <class Record>
std::string_view FileOf();

// The records of the file (the list of the record type's file by default). Empty, with an
// error, when the file is missing, malformed or holds no such list.
template <class Record>
std::vector<Record> Load(std::string_view resource = FileOf<Record>());
// The same from JSON text already read; source names it in errors.
template <class Record>
std::vector<Record> Parse(std::string_view json, std::string_view source);

// The ingredient file's one record of the scoop levels ("scoopIngredientProperties"); a default
// record, with an error, when it is missing or refused.
IngredientProperties LoadScoopLevel(std::string_view resource = FileOf<IngredientProperties>());
IngredientProperties ParseScoopLevel(std::string_view json, std::string_view source);

}  // namespace game::CatalogueData
