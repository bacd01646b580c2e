/*
 * Describes the two flying coins and builds the pools that hold them. Each template is a recipe
 * that fills an empty root object: a sprite for the world, an image for the interface, both with
 * the same picture and the same CoinEffect. BuildCoinPools pairs each template with the layer its
 * coins live on and the number to keep.
 */
#include "scenes/coin_builder.hpp"

#include "engine/sprite.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "gameplay/wallet/coin_effect.hpp"
#include "scenes/widgets.hpp"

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
            // Far above the enemies' bodies (5) and their chips (6), so coins are drawn over both.
            sprite->sortingOrder = 50;
            root.AddComponent<game::CoinEffect>();
          }};
}

Prefab InterfaceCoinTemplate() {
  return {game::GameManager::kInterfaceCoin, [](GameObject& root) {
            root.transform().SetSizeDelta({70, 70});
            // Takes no taps: a flying coin never catches a tap meant for the game.
            widgets::AddImage(Engine::current(), &root, kCoinPicture);
            root.AddComponent<game::CoinEffect>();
          }};
}

game::ObjectPoolManager* BuildCoinPools(Engine& e, GameObject* parent, GameObject* worldLayer, GameObject* coinCanvas) {
  auto* pools = e.Create("ObjectPoolManager", parent)->AddComponent<game::ObjectPoolManager>();
  // The pool finds a coin by its template's name, so the two templates need different names.
  pools->itemsToPool.push_back({WorldCoinTemplate(), worldLayer, kPooledWorldCoins});
  pools->itemsToPool.push_back({InterfaceCoinTemplate(), coinCanvas, kPooledInterfaceCoins});
  return pools;
}

}  // namespace scenes
