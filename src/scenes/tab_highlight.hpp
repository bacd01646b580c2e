#pragma once
// The look of a tab: its image takes the "open" colour while the content it opens is shown.
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/widgets.hpp"

namespace scenes {

class TabHighlight : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Image> image;
  engine::Color open = engine::Color::FromBytes(246, 190, 40);
  engine::Color closed = engine::Color::FromBytes(120, 96, 72);

 protected:
  void OnUpdate() override;
};

}  // namespace scenes
