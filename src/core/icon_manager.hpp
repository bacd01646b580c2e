#pragma once
// Looks pictures up by name in a list set up in the scene.
#include <string_view>
#include <vector>

#include "core/icon_data.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"

class IconManager : public engine::Component {
 public:
  static inline engine::Ref<IconManager> Instance;

  std::vector<IconData> icons;  // set in the scene

  // The picture of the first entry with exactly this name, or null.
  engine::Sprite GetIcon(std::string_view id) const;

 protected:
  void OnCreated() override;
};
