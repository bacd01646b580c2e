// The map screen as the game scene builds it, over a small battle scene: one button per level up to
// the map's nodes, each button's texts and picture, which levels can be chosen, the bubble, choosing
// a level, and the scroll to the current level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/rect_extension.hpp"
#include "engine/ui/widgets.hpp"
#include "gameplay/battle_scene.hpp"
#include "scenes/map_popup_builder.hpp"
#include "screens/map/ui_button_map.hpp"
#include "screens/map/ui_popup_map.hpp"

using namespace game;

namespace {

class MapScreenTest : public ::testing::Test {
 protected:
  // `levels` enemies in the content; the scene has templates for enemy ids 0 to 3 only.
  void Build(int levels) {
    std::vector<battle::EnemySpec> specs(static_cast<size_t>(levels));
    for (int i = 0; i < levels; ++i) specs[size_t(i)].shield = 1000.0 * i;
    scene.reset();  // one engine at a time
    scene = std::make_unique<battle::BattleScene>(specs);
    for (int id = 0; id < battle::BattleScene::kEnemyTypes; ++id) {
      auto icon = std::make_shared<engine::SpriteAsset>();
      icon->name = "icon" + std::to_string(id);
      scene->enemies->_enemyInfo[size_t(id)].mapIcon = icon;
    }
    {
      engine::Engine::BuildScope scope(scene->engine);
      engine::GameObject* canvas = scene->engine.Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->transform().SetSizeDelta({1080, 1920});
      scenes::GameSceneParts parts;
      parts.canvas = canvas;
      parts.popups = scene->popups;
      scenes::BuildMapPopup(scene->engine, parts);
    }
    map = scene->popups->mapPopup.get();
    scene->Start();
    scene->record.enemyChanges = 0;
  }

  void Open() {
    scene->record.sounds.clear();
    map->Show();
    scene->runner.StepSeconds(0.4);
  }
  void CloseAndWait() { scene->runner.StepSeconds(0.4); }

  std::vector<UIButtonMap*> Buttons() const {
    std::vector<UIButtonMap*> buttons;
    engine::GameObject& container = *map->containerMap;
    for (size_t i = 0; i < container.childCount(); ++i)
      buttons.push_back(container.child(i)->GetComponent<UIButtonMap>());
    return buttons;
  }
  UIButtonMap& Level(int index) const { return *Buttons().at(size_t(index)); }

  std::unique_ptr<battle::BattleScene> scene;
  UIPopupMap* map = nullptr;
};

TEST_F(MapScreenTest, MakesOneButtonPerLevelUpToTheNodesOfTheMap) {
  struct Case {
    int levels;
    size_t buttons;
  };
  for (const Case c : {Case{3, 3}, Case{scenes::kMapNodes, scenes::kMapNodes}, Case{scenes::kMapNodes + 6, scenes::kMapNodes}}) {
    SCOPED_TRACE(c.levels);
    Build(c.levels);
    Open();
    // Opening again makes them afresh rather than adding to them.
    map->Hide();
    Open();
    const std::vector<UIButtonMap*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), c.buttons);
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i]->index, int(i));
      const engine::Vector2 at = buttons[i]->transform().anchoredPosition();
      EXPECT_EQ(at.x, scenes::MapNodePosition(int(i)).x);
      EXPECT_EQ(at.y, scenes::MapNodePosition(int(i)).y);
    }
  }
}

TEST_F(MapScreenTest, EachButtonShowsItsLevelItsEnemyAndTheLevelsShield) {
  Build(6);
  // Level 1 plays enemy 3, level 2 enemy 5 (no template: not out yet), level 3 has no statistics.
  scene->content().enemies->at(1).id = 3;
  scene->content().enemies->at(2).id = 5;
  scene->content().enemiesStats->resize(3);
  scene->save().level = 5;
  Open();
  struct Case {
    int level;
    const char* text, *name, *shield, *icon;
  };
  const Case cases[] = {
      {0, "Lvl 1", "enemy_0", "0", "icon0"},
      {1, "Lvl 2", "enemy_3", "1 000", "icon3"},
      {2, "Lvl 3", "Coming soon!", "?", "Images/Icons/icon_map"},
      {3, "Lvl 4", "enemy_3", "", "icon3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    UIButtonMap& b = Level(c.level);
    EXPECT_EQ(b.textLevel->text(), c.text);
    EXPECT_EQ(b.textName->text(), c.name);
    EXPECT_EQ(b.textShield->GetParsedText(), c.shield);
    ASSERT_TRUE(b.icon->sprite);
    EXPECT_EQ(b.icon->sprite->name, c.icon);
  }
}

TEST_F(MapScreenTest, OnlyEnabledLevelsUpToTheHighestReachedCanBeChosen) {
  Build(5);
  scene->content().enemies->at(1).enabled = false;
  scene->content().enemies->at(2).id = 9;  // no template
  scene->content().enemies->at(4).id = 0;
  scene->save().level = 3;
  scene->save().curLevel = 1;
  Open();
  // Level 1 is disabled (but still the one played), 2 has no template, 3 is the highest reached
  // and 4, with a template, lies above it.
  const bool chosen[] = {true, false, false, true, false};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    UIButtonMap& b = Level(i);
    EXPECT_EQ(b.active, chosen[i]);
    EXPECT_EQ(b.button->interactable, chosen[i]);
    EXPECT_EQ(b.lockedCover->activeSelf(), !chosen[i]);
    EXPECT_EQ(b.bubble->activeSelf(), i == 1);
  }
  // A locked level does nothing, even when its handler is called directly.
  Level(4).OnClick();
  Level(2).button->Press();
  scene->runner.Step();
  EXPECT_EQ(scene->save().curLevel, 1);
  EXPECT_EQ(scene->record.enemyChanges, 0);
  EXPECT_TRUE(map->IsOpen());
}

TEST_F(MapScreenTest, ChoosingAnotherLevelTravelsThereAndTheCurrentOneOnlyCloses) {
  Build(4);
  scene->save().level = 3;
  scene->save().curLevel = 2;
  Open();
  EXPECT_EQ(scene->record.sounds, (std::vector<std::string>{"Ambience_map_layer", "Map_select"}));
  scene->record.sounds.clear();
  Level(2).button->Press();
  CloseAndWait();
  EXPECT_FALSE(map->IsOpen());
  EXPECT_EQ(scene->record.enemyChanges, 0) << "no rebuild for the level being played";
  EXPECT_EQ(scene->record.sounds, (std::vector<std::string>{"Ambience_main", "Map_unselect"}));

  Open();
  Level(1).button->Press();
  CloseAndWait();
  EXPECT_FALSE(map->IsOpen());
  EXPECT_EQ(scene->save().curLevel, 1);
  EXPECT_EQ(scene->record.enemyChanges, 1);
  EXPECT_EQ(scene->active().Level(), 1);
}

// A level picked, then another tapped 0.1 s later on the shrinking map: the closing map takes no
// more taps, so the trip goes to the level picked first.
TEST_F(MapScreenTest, ATapOnTheClosingMapIsNotASecondChoice) {
  Build(4);
  scene->save().level = 3;
  scene->save().curLevel = 0;
  Open();
  ASSERT_TRUE(scene->runner.Click("MapLevelButton2"));
  scene->runner.StepSeconds(0.1);
  ASSERT_TRUE(map->IsOpen()) << "still closing";
  ASSERT_TRUE(scene->runner.Click("MapLevelButton3"));
  CloseAndWait();
  EXPECT_FALSE(map->IsOpen());
  EXPECT_EQ(scene->save().curLevel, 1);
  EXPECT_EQ(scene->record.enemyChanges, 1);
  EXPECT_EQ(scene->active().Level(), 1);
}

// One close per opening: a second one during the close animation brings no ambience and no sound
// again, and the next opening closes as the first did.
TEST_F(MapScreenTest, ASecondCloseWhileClosingChangesNothing) {
  Build(4);
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    Open();
    scene->record.sounds.clear();
    map->Close();
    scene->runner.Step();
    map->Close();
    CloseAndWait();
    EXPECT_FALSE(map->IsOpen());
    EXPECT_EQ(scene->record.sounds, (std::vector<std::string>{"Ambience_main", "Map_unselect"}));
  }
}

TEST_F(MapScreenTest, OpensOnTheCurrentLevelAndStaysPutWhenItHasNoButton) {
  Build(scenes::kMapNodes + 6);
  scene->save().level = scenes::kMapNodes + 5;
  scene->save().curLevel = 12;
  engine::ScrollRect& scroll = *map->scrollRect;
  Open();
  const engine::Bounds seen = RectExtension::TransformBoundsTo(&Level(12).transform(), scroll.view().transform());
  EXPECT_NEAR(seen.center.y, scroll.view().transform().rect().center().y, 1);
  map->Close();
  CloseAndWait();

  scroll.SetVerticalNormalizedPosition(1);
  scene->save().curLevel = scenes::kMapNodes + 2;
  Open();
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
  EXPECT_FALSE(Level(12).bubble->activeSelf());
}

}  // namespace
