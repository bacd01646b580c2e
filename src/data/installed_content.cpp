#include "data/installed_content.hpp"

InstalledContent& InstalledContent::Current() {
  static InstalledContent current;
  return current;
}

