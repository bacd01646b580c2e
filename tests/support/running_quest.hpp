#pragma once
// Makes a quest of one type run in a test scene: a content template that the save's record names,
// resumed by the customize manager, so that the real counters and the real finish are exercised.
#include <vector>

#include "data/content_records.hpp"
#include "data/save/save_data.hpp"
#include "gameplay/customize/customize_manager.hpp"

namespace test_support {

inline constexpr int kRunningQuestId = 7;

inline game::QuestSaveData& RunQuest(game::CustomizeManager& quests, game::GameData& content, game::SaveData& save,
                                     game::QuestType type) {
  content.quests = std::vector{game::QuestData{kRunningQuestId, "", type, 1, 1}};
  save.questSaveData.questId = kRunningQuestId;
  quests.currentQuest.emplace(kRunningQuestId);  // the record's own id: resumed, not redrawn
  return save.questSaveData;
}

}  // namespace test_support
