/*
 * Loads an item's picture by its icon name and falls back to the body part's when the sprite is
 * null or has an empty path.
 */
#include "screens/customize/item_picture.hpp"

#include <array>
#include <string>

#include "engine/resources.hpp"

namespace game {
namespace {

// Indexed by CustomizeCategory's numeric value, so the order must follow the enum; a value past
// the end gets "item".
constexpr std::array<const char*, 6> kBodyPartIcons{"item_hat",    "item_earring", "item_shirt",
                                                    "item_gloves", "item_bracer",  "item_boots"};

}  // namespace

engine::Sprite BodyPartPicture(CustomizeCategory category) {
  const auto n = static_cast<size_t>(category);
  return engine::Resources::LoadSprite(std::string("Images/Icons/") + (n < kBodyPartIcons.size() ? kBodyPartIcons[n] : "item"));
}

engine::Sprite ItemPicture(const CustomizeItem& item) {
  engine::Sprite picture = engine::Resources::LoadSprite("Images/Icons/" + item.icon);
  return picture && !picture->path.empty() ? picture : BodyPartPicture(item.category);
}

}  // namespace game
