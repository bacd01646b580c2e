#include "screens/shop/ui_in_app_gems.hpp"

#include "engine/engine.hpp"
#include "data/installed_content.hpp"

namespace game {

void UIInAppGems::Setup(const std::string& productId, const InAppData& data) {
  Take(productId, data);
  // The name comes from downloaded content: a plain file name only, never a path.
  const bool plainName = !data.icon.empty() && data.icon.find_first_of("/\\.") == std::string::npos;
  if (engine::Image* image = icon.get(); image && plainName)
    image->sprite = engine::Engine::current().resources().LoadSprite("Images/Icons/" + data.icon);
  if (engine::Label* l = amountText.get()) l->SetText(InstalledContent::Translations().t(data.title));
  SetPrice();
}

}  // namespace game
