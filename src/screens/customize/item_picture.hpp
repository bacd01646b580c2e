#pragma once
// The picture of a customization item: "Images/Icons/" + its icon name. The name comes from the
// downloaded content; when no picture of that name is packaged (or the name is refused), the body
// part's own picture stands in, so a new item never shows as a placeholder.
#include "data/content_records.hpp"
#include "engine/sprite.hpp"

namespace game {

engine::Sprite ItemPicture(const CustomizeItem& item);
// The picture of a body part with nothing worn on it.
engine::Sprite BodyPartPicture(CustomizeCategory category);

}  // namespace game
