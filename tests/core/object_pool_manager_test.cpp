/*
 * Tests the object pool and the icon lookup by name on a headless engine. The fixture loads a
 * scene with two pools, three copies under one parent and one under another; the tests then switch
 * copies on or off, move, rename or destroy them and check which copy the next request returns. A
 * copy is in use while it is active in the hierarchy, so a request reserves nothing until the
 * caller activates what it got.
 */
#include "core/object_pool_manager.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "core/icon_manager.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"

using namespace game;

namespace {

// Counts how often the copies came to life.
struct EnableCounter : engine::Component {
  // Shared by the copies of all tests, so SetUp puts it back to 0.
  static inline int enables = 0;

 protected:
  void OnEnabled() override { ++enables; }
};

class ObjectPoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The instance is static and outlives a test's engine; clearing it makes the null check below
    // prove that this scene's own manager registered itself.
    ObjectPoolManager::Instance = nullptr;
    EnableCounter::enables = 0;
    engine.RegisterScene("GameScene", [this] {
      coins = engine.Create("Coins");
      uiCoins = engine.Create("UICoins");
      auto* manager = engine.Create("Pools")->AddComponent<ObjectPoolManager>();
      // Set after AddComponent has returned, so the pools have to be filled later than that. The
      // counts 3 and 1 give the four entries the tests start from.
      manager->itemsToPool = {
          {engine::Prefab{"CoinEffect", [](engine::GameObject& o) { o.AddComponent<EnableCounter>(); }}, coins, 3},
          {engine::Prefab{"CoinEffectUI", nullptr}, uiCoins, 1},
      };
    });
    engine.LoadScene("GameScene");
    pool = ObjectPoolManager::Instance.get();
    ASSERT_NE(pool, nullptr);
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::GameObject* coins = nullptr;
  engine::GameObject* uiCoins = nullptr;
  ObjectPoolManager* pool = nullptr;
};

TEST_F(ObjectPoolManagerTest, StartFillsEachPoolWithInactiveCopiesNamedLikeTheTemplate) {
  ASSERT_EQ(pool->pooledObjects().size(), 4u);
  ASSERT_EQ(coins->childCount(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pool->pooledObjects()[i].get(), coins->child(i));
    EXPECT_EQ(coins->child(i)->name(), "CoinEffect");
    EXPECT_FALSE(coins->child(i)->activeSelf());
  }
  EXPECT_EQ(uiCoins->child(0)->name(), "CoinEffectUI");
  EXPECT_EQ(EnableCounter::enables, 0);  // pooled copies come to life when first taken
}

TEST_F(ObjectPoolManagerTest, RequestsTakeTheEarliestFreeCopyAndGrowOnlyWhenAllAreInUse) {
  engine::GameObject* first = pool->GetPooledObject("CoinEffect");
  EXPECT_EQ(first, coins->child(0));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), first);  // not activated: still free

  // Each copy has to be activated before the next request; otherwise all three requests would
  // return the first one.
  for (size_t i = 0; i < 3; ++i) pool->GetPooledObject("CoinEffect")->SetActive(true);
  EXPECT_EQ(EnableCounter::enables, 3);
  engine::GameObject* fourth = pool->GetPooledObject("CoinEffect");
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->parent(), coins);
  EXPECT_EQ(fourth->name(), "CoinEffect");
  EXPECT_FALSE(fourth->activeSelf());
  EXPECT_EQ(pool->pooledObjects().size(), 5u);

  coins->child(1)->SetActive(false);  // handed back
  // Both this copy and the unused fourth are free now; the one earlier in the pool wins, so the
  // size stays 5.
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), coins->child(1));
  EXPECT_EQ(pool->pooledObjects().size(), 5u);
}

TEST_F(ObjectPoolManagerTest, ACopyUnderAnInactiveParentIsFree) {
  engine::GameObject* ui = pool->GetPooledObject("CoinEffectUI");
  ui->SetActive(true);
  // The copy stays active itself; its parent alone makes it free. This pool has one copy, so
  // judging by activeSelf would add a second.
  uiCoins->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject("CoinEffectUI"), ui);
}

TEST_F(ObjectPoolManagerTest, UnknownNamesGiveNothingAndAddNothing) {
  for (const char* name : {"coineffect", "Coin", "", "CoinEffect "}) {
    EXPECT_EQ(pool->GetPooledObject(name), nullptr) << '"' << name << '"';
  }
  EXPECT_EQ(pool->pooledObjects().size(), 4u);
}

TEST_F(ObjectPoolManagerTest, DestroyedCopiesArePassedOverByRequestsAndHideAll) {
  engine::GameObject* doomed = coins->child(0);
  engine.Destroy(doomed);
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), coins->child(0));  // the former second copy
  EXPECT_NE(pool->GetPooledObject("CoinEffect"), doomed);

  runner.Step();
  EXPECT_EQ(pool->pooledObjects().size(), 4u);  // the entry stays, reading as gone
  EXPECT_FALSE(pool->pooledObjects()[0]);
  // Two live copies remain behind the dead first entry, so HideAllObjects has to get past it to
  // reach them.
  for (size_t i = 0; i < coins->childCount(); ++i) coins->child(i)->SetActive(true);
  pool->HideAllObjects();
  for (size_t i = 0; i < coins->childCount(); ++i) EXPECT_FALSE(coins->child(i)->activeSelf());
}

TEST_F(ObjectPoolManagerTest, TheEarliestFreeCopyFollowsEveryWayACopyIsTakenAndHandedBack) {
  engine::GameObject* a = coins->child(0);
  engine::GameObject* b = coins->child(1);
  engine::GameObject* c = coins->child(2);
  for (engine::GameObject* copy : {a, b, c}) copy->SetActive(true);
  c->SetActive(false);
  a->SetActive(false);  // handed back after c, still the earlier copy
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), a);
  a->SetActive(true);
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), c);

  coins->SetActive(false);  // every copy under it is free
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), a);
  coins->SetActive(true);  // and in use again
  // Switching the parent back on leaves c's own flag off, so a and b are in use and c is the free
  // one.
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), c);

  engine::GameObject* off = engine.Create("Off");
  off->SetActive(false);
  b->SetParent(off);  // moved under an inactive parent: free, though active itself
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), b);
  b->SetParent(coins);

  c->SetName("Renamed");  // no longer a copy of that name
  engine.Destroy(a);      // destroyed while in use: never handed back
  runner.Step();
  b->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject("CoinEffect"), b);
  b->SetActive(true);
  // Nothing can be reused here: a is gone, b is active and c has another name. The new copy joins
  // the four old entries, dead and renamed ones included, which makes 5.
  engine::GameObject* added = pool->GetPooledObject("CoinEffect");
  EXPECT_NE(added, c);
  EXPECT_EQ(pool->pooledObjects().size(), 5u);
  EXPECT_EQ(pool->pooledObjects().back().get(), added);
}

TEST(IconManagerTest, TheFirstEntryOfANameWinsAndAMissingNameGivesNone) {
  engine::Engine engine;
  IconManager::Instance = nullptr;
  auto* icons = engine.Create("Icons")->AddComponent<IconManager>();
  auto picture = [](const char* n) { return std::make_shared<const engine::SpriteAsset>(engine::SpriteAsset{n, ""}); };
  const engine::Sprite first = picture("first"), second = picture("second");
  // The doubled name carries two different pictures, so a lookup that let the later entry win
  // would return second and fail.
  icons->icons = {{"gem_pack_1", first}, {"gem_pack_1", second}, {"gem_pack_2", second}};

  EXPECT_EQ(IconManager::Instance.get(), icons);
  EXPECT_EQ(icons->GetIcon("gem_pack_1"), first);
  EXPECT_EQ(icons->GetIcon("gem_pack_2"), second);
  EXPECT_EQ(icons->GetIcon("GEM_PACK_1"), nullptr);
  EXPECT_EQ(icons->GetIcon("gem_pack_3"), nullptr);
}

}  // namespace
