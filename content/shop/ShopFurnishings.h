// The restaurant's decor pieces: the looks of each piece type by the look names of
// data/shop/shop.json, where each piece stands in the room, and the icon of each type.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/core/ShopTypes.h"

namespace content::shop {

// Where the piece's object stands in the room (its looks are built around it).
engine::Vec3 PiecePlace(game::ShopItemType type);
// One look of the piece as a child of parent; an unknown look is logged and built plain grey.
engine::GameObject* BuildLook(game::ShopItemType type, const std::string& look, engine::Transform* parent);
// "Shop/Icons/<Type>": the icon shown on the category button while the piece is next.
std::shared_ptr<engine::Sprite> PieceIcon(game::ShopItemType type);

}  // namespace content::shop
