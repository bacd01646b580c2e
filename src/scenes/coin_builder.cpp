#include "scenes/coin_builder.hpp"

#include "engine/sprite.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/coin_effect.hpp"

namespace scenes {
using namespace engine;

namespace {
constexpr const char* kCoinPicture = "Images/Icons/coin";
}  // namespace

Prefab WorldCoinTemplate() {
  return {game::GameManager::kWorldCoin, [](GameObject& root) {
            auto* sprite = root.AddComponent<SpriteRenderer>();
            sprite->sprite = Engine::current().resources().LoadSprite(kCoinPicture);
            sprite->size = {0.55f, 0.55f};
            sprite->sortingOrder = 50;
            root.AddComponent<game::CoinEffect>();
          }};
}

Prefab InterfaceCoinTemplate() {
  return {game::GameManager::kInterfaceCoin, [](GameObject& root) {
            root.transform().SetSizeDelta({70, 70});
            auto* image = root.AddComponent<Image>();
            image->sprite = Engine::current().resources().LoadSprite(kCoinPicture);
            image->raycastTarget = false;  // a flying coin never takes a tap meant for the game
            root.AddComponent<game::CoinEffect>();
          }};
}

GameObject* BuildCoinCounter(Engine& e, GameObject* canvas) {
  GameObject* bar = e.Create("CurrencyBar", canvas);
  bar->transform().SetAnchors({0, 1}, {1, 1});
  bar->transform().SetPivot({0.5f, 1});
  bar->transform().SetAnchoredPosition({0, -30});
  bar->transform().SetSizeDelta({-60, 120});
  // The bar's panel is interface: a tap on it is not a swing.
  bar->AddComponent<Image>()->color = Color::FromBytes(40, 30, 22, 160);

  GameObject* coins = e.Create("Coins", bar);
  coins->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  coins->transform().SetPivot({0, 0.5f});
  coins->transform().SetAnchoredPosition({20, 0});
  coins->transform().SetSizeDelta({340, 96});
  GameObject* icon = e.Create("CoinIcon", coins);
  icon->transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  icon->transform().SetPivot({0, 0.5f});
  icon->transform().SetSizeDelta({90, 90});
  auto* iconImage = icon->AddComponent<Image>();
  iconImage->sprite = e.resources().LoadSprite(kCoinPicture);
  iconImage->preserveAspect = true;
  return coins;
}

game::ObjectPoolManager* BuildCoinPools(Engine& e, GameObject* parent, GameObject* worldLayer, GameObject* coinCanvas) {
  auto* pools = e.Create("ObjectPoolManager", parent)->AddComponent<game::ObjectPoolManager>();
  pools->itemsToPool.push_back({WorldCoinTemplate(), worldLayer, kPooledWorldCoins});
  pools->itemsToPool.push_back({InterfaceCoinTemplate(), coinCanvas, kPooledInterfaceCoins});
  return pools;
}

}  // namespace scenes
