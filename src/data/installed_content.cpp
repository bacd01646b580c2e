#include "data/installed_content.hpp"

namespace game {

InstalledContent& InstalledContent::Current() {
  static InstalledContent current;
  return current;
}

}  // namespace game
