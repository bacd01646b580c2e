/*
 * Checks the helper that lets a component register itself in a static reference and removes later
 * rivals. The test component calls it from OnCreated, so registration happens while AddComponent
 * runs, and OnStarted counts the instances that go on to start. The tests load scenes and then
 * read the reference, the object tree and the scene ids. Objects given to Destroy stay until the
 * frame ends, which is why some tests call runner.Step() before they look at what is left.
 */
#include "core/setup_singleton.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace {

struct TestManager : engine::Component {
  static inline engine::Ref<TestManager> Instance;
  static inline int starts = 0;
  explicit TestManager(bool persist) : persist(persist) {}
  bool persist;

 protected:
  // Registering here, ahead of OnStarted, is what allows a duplicate to be removed before it ever
  // starts.
  void OnCreated() override { SetupSingleton(this, Instance, persist); }
  void OnStarted() override { ++starts; }
};

class SetupSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestManager::Instance = nullptr;
    TestManager::starts = 0;
    // Brings no objects of its own, so whatever is found after loading it has survived the change
    // of scene.
    engine.RegisterScene("Empty", [] {});
  }

  // A scene with a manager on `path` ("Root/Holder": nested), plus an unrelated root.
  void RegisterSceneWithManager(const std::string& scene, bool persist) {
    // The builder runs later, at LoadScene, when the parameter no longer exists; persist is
    // therefore captured by value.
    engine.RegisterScene(scene, [this, persist] {
      engine::GameObject* root = engine.Create("Root");
      engine.Create("Holder", root)->AddComponent<TestManager>(persist);
      engine.Create("Unrelated");
    });
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
};

TEST_F(SetupSingletonTest, APersistentManagerKeepsItsWholeRootAcrossASceneLoad) {
  RegisterSceneWithManager("Boot", true);
  engine.LoadScene("Boot");
  TestManager* first = TestManager::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Holder");

  // The manager sits on a child, so keeping it means keeping its root. The unrelated root shows
  // that the rest of the scene still goes.
  engine.LoadScene("Empty");
  EXPECT_EQ(TestManager::Instance.get(), first);
  ASSERT_NE(engine.Find("Root"), nullptr);
  EXPECT_EQ(engine.Find("Root")->Find("Holder"), &first->gameObject());
  EXPECT_EQ(engine.Find("Unrelated"), nullptr);
}

TEST_F(SetupSingletonTest, AManagerWithoutPersistDiesWithItsSceneAndTheNextOneReplacesTheLeftoverReference) {
  RegisterSceneWithManager("GameScene", false);
  engine.LoadScene("GameScene");
  // A second reference to the first manager, which can still be asked about it once Instance has
  // moved on.
  engine::Ref<TestManager> old = TestManager::Instance;
  ASSERT_TRUE(old);

  // The old manager goes during the load itself, without a step. What is left in Instance must not
  // make the new manager take itself for a duplicate.
  engine.LoadScene("GameScene");
  EXPECT_FALSE(old);
  ASSERT_TRUE(TestManager::Instance);
  EXPECT_FALSE(TestManager::Instance->gameObject().markedForDestruction());
  EXPECT_EQ(TestManager::starts, 2);
}

TEST_F(SetupSingletonTest, ASecondManagerRemovesItsOwnObjectOnlyAndNeverStarts) {
  engine.RegisterScene("Twice", [this] {
    engine.Create("First")->AddComponent<TestManager>(true);
    engine::GameObject* parent = engine.Create("Parent");
    engine.Create("Second", parent)->AddComponent<TestManager>(true);
  });
  engine.LoadScene("Twice");
  TestManager* first = TestManager::Instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "First");

  runner.Step();
  EXPECT_EQ(TestManager::Instance.get(), first);
  ASSERT_NE(engine.Find("Parent"), nullptr);
  EXPECT_EQ(engine.Find("Parent")->childCount(), 0u);
  // Only the first manager started, although both were created in the same load.
  EXPECT_EQ(TestManager::starts, 1);
  // The duplicate's persist flag did not mark its root.
  EXPECT_NE(engine.Find("Parent")->sceneId(), engine::Engine::PersistentScene);
}

TEST_F(SetupSingletonTest, RegisteringTheSameManagerAgainChangesNothing) {
  RegisterSceneWithManager("Boot", true);
  engine.LoadScene("Boot");
  TestManager* manager = TestManager::Instance.get();
  ASSERT_NE(manager, nullptr);

  // The registered instance is passed in again. If it were taken for a rival, the manager would
  // destroy itself.
  SetupSingleton(manager, TestManager::Instance, true);
  runner.Step();
  EXPECT_EQ(TestManager::Instance.get(), manager);
  EXPECT_FALSE(manager->gameObject().markedForDestruction());
  EXPECT_EQ(engine.Find("Root")->sceneId(), engine::Engine::PersistentScene);
}

TEST_F(SetupSingletonTest, AManagerDestroyedThisFrameDoesNotBlockItsReplacement) {
  RegisterSceneWithManager("GameScene", false);
  engine.LoadScene("GameScene");
  engine.Destroy(engine.Find("Root"));
  // Still this frame: the old manager is only marked.
  engine::GameObject* replacement = engine.Create("Replacement");
  replacement->AddComponent<TestManager>(false);

  EXPECT_EQ(&TestManager::Instance->gameObject(), replacement);
  // Had the old manager kept its place, this step would remove the replacement as well and leave
  // none.
  runner.Step();
  EXPECT_NE(engine.Find("Replacement"), nullptr);
  EXPECT_EQ(&TestManager::Instance->gameObject(), replacement);
}

}  // namespace
