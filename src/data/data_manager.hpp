#pragma once
// The persistent manager that owns the player's save (`data`), the content (`gameData`) and the
// translations. From the moment it is created until DATA_LOADED it runs the start-up: the file
// paths, the local save and its repair, the install referrer, the games-service sign-in and the
// cloud copy, the content download with its cached and built-in fallbacks, the first-start set-up,
// the translations, the play-time counter and the load of "GameScene". It also writes the save
// (locally and to the cloud slot) and reacts when the app goes to the background, returns and quits.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config.hpp"
#include "data/content_records.hpp"
#include "data/game_translations.hpp"
#include "data/save/save_data.hpp"
#include "data/save/save_file.hpp"
#include "data/save_files.hpp"
#include "platform/games/games_service.hpp"
#include "engine/engine.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"

namespace game {

class DataManager : public engine::Component {
 public:
  static inline engine::Ref<DataManager> Instance;

  static constexpr const char* kGameScene = "GameScene";
  // The content request's time-out in seconds (a setting, so that tests need not wait 5 s).
  static inline double contentTimeoutSeconds = Config::content_timeout_seconds;
  // Larger save files are not a save the game wrote; they are treated as unreadable.
  static constexpr size_t kMaxSaveFileBytes = size_t(8) << 20;

  SaveData data;
  std::string _saveGameFile;
  std::string _jsonFile;
  // Null until the content is chosen; then installed as the content in use (InstalledContent),
  // which is where the game reads it.
  std::optional<GameMasterData> gameData;
  // The save in use: the running data manager's; null while none runs.
  static SaveData* SaveInUse() { return Instance ? &Instance->data : nullptr; }
  GameTranslations translations;
  std::string referrer;  // "" or "&source=" + the escaped referrer text

  bool IsDataLoaded() const { return _dataLoaded; }
  bool SocialActivated() const { return _socialServicesAuthed; }
  // The sign-in is the start-up's to note; rigs that skip the start-up note it themselves.
  void SetSocialActivatedForTests(bool signedIn) { _socialServicesAuthed = signedIn; }
  float TimeReward() const { return _timeReward; }
  bool SavingDisabled() const { return _doNotSave; }
  // Why the player's progress is not being saved just now, if it is not.
  enum class SaveTrouble {
    None,
    FolderNotWritable,  // the data folder cannot be written (a save, or the start's check, failed)
    SaveUnopenable,     // the save is there but cannot be opened: saving is off this run
    SaveUnreadable,     // the save was unreadable, with no copy to fall back on: saving is off this run
  };
  SaveTrouble saveTrouble() const;

  // Loads "GameScene" again and fires DATA_LOADED when it is there (the resets use it).
  void LoadGameSceneRoutine();
  static std::string GetDefaultLanguage();
  void CheckIfLanguageExists();

  void FixDataAfterLoad();
  // The cached content document read from its text and put to the acceptance test; with none,
  // `why` says what failed (with its log heading).
  static std::optional<GameMasterData> ReadContentCache(std::string_view text, std::string& why);

  // True when the record reached the local file (not with saving off, nor when the write failed).
  bool Save();
  // Replaces the app's scheduled notifications with one per trigger time of the content, each
  // telling the coins waiting after that long away. Called when the game goes away.
  void SetupNotifications();
  void SaveRemote();
  void SaveLevel(int level);
  void SetFrameRate();

  // Nothing in the game calls these.
  void DownloadSettings();
  void ReloadData();
  bool CanClaimDaily() const;
  std::string GetNotificationBigPicturePath() const { return {}; }

  // The per-thread [0, 1) source of the save repair.
  static engine::DoubleSource& rnd();

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  // The start-up's steps, in their order.
  void Load();
  void SweepDataFolder() const;
  void Reset();
  void QueryInstallReferrer();
  void OnGetData(bool success, const std::string& referrerText);
  void ProcessAuthentication(bool success);
  engine::Routine LoadFromCloud();
  void OnFileOpenToLoad(platform::SavedGameStatus status, const platform::SavedGameHandle& handle);
  void OnGameLoad(platform::SavedGameStatus status, const std::vector<uint8_t>& bytes);
  void StartContent();
  engine::Routine LoadGameData();
  // The content chosen, with the text to cache; empty when even the built-in copy failed.
  struct ChosenContent {
    GameMasterData content;
    std::string text;
  };
  std::optional<ChosenContent> ContentFromAnswer(const std::string& body);
  std::optional<ChosenContent> LoadLocalConfig();
  std::optional<ChosenContent> LoadHardcodedJSON();
  void InstallContent(ChosenContent chosen);
  void InitializeFirstStart();
  engine::Routine LoadGameScene();
  engine::Routine AddTime();
  engine::Routine RequestNotificationPermission();

  // Saving and the app life cycle.
  void OnFileOpenToSave(platform::SavedGameStatus status, const platform::SavedGameHandle& handle);
  void OnGameSave(platform::SavedGameStatus status);
  void EndCloudWrite();
  void AwaitCloudWrites();
  void OnBackground();
  void OnReturn();
  void SendQuitStatistics();

  // Wraps a service answer so that it reaches this manager only while it lives.
  template <class... Args, class Handler>
  std::function<void(Args...)> Guarded(Handler handler);

  SaveFiles saveFiles_;
  bool _dataLoaded = false;
  float _timeReward = 86400;
  bool _doNotSave = false;
  SaveTrouble savingOffCause_ = SaveTrouble::None;  // why `_doNotSave` was set
  bool writeFailed_ = false;                        // the latest write of the save (or the start's check) failed
  // The record in use is the fresh one that replaced an unreadable save (moved aside already).
  bool _freshAfterUnreadable = false;
  bool _socialServicesAuthed = false;
  bool playTimeCounterStarted_ = false;
  int cloudWritesUnderWay_ = 0;  // opened and not yet answered for
  std::string cloudCopy_;        // where the cloud copy read at the start is kept, for the log
};

}  // namespace game
