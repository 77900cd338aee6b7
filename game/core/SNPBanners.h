#pragma once

namespace game {

class SNPBanners {
 public:
  static void Show();
};

}  // namespace game
