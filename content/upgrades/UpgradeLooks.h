// The looks of the tool skins, by the look names of data/catalogues/upgrades.json: spatula
// blades, glove colours for the hands, serving cups, and an icon of each. An unknown look is
// logged and built in a plain grey, so a record still has its model.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/progression/UpgradeItemProperties.h"

namespace content::upgrades {

// The colour of the hands' skin or gloves.
engine::Color HandColor(const std::string& look);
// A blade lying flat (face up, +y), from its neck at the origin out to z = 0.75, 0.5 wide.
engine::GameObject* BuildBlade(const std::string& name, const std::string& look, engine::Transform* parent);
// A cup standing on the origin, 0.5 high and 0.3 across at its rim.
engine::GameObject* BuildCup(const std::string& name, const std::string& look, engine::Transform* parent);
// The record's icon ("Upgrades/Icons/<name>"), registered on first use.
std::shared_ptr<engine::Sprite> Icon(game::UpgradeItemType type, const game::UpgradeItemProperties& record);

}  // namespace content::upgrades
