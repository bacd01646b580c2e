#include "data/data_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/checked_int.hpp"
#include "core/event_broker.hpp"
#include "core/setup_singleton.hpp"
#include "data/atomic_file.hpp"
#include "data/composite_format.hpp"
#include "data/config.hpp"
#include "data/content_acceptance.hpp"
#include "data/content_amount.hpp"
#include "data/content_reader.hpp"
#include "data/installed_content.hpp"
#include "data/number_helper.hpp"
#include "data/save_repair.hpp"
#include "engine/application.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/time.hpp"
#include "gameplay/loop/game_manager.hpp"
#include "platform/http/http_client.hpp"
#include "platform/notifications/local_notifications.hpp"
#include "platform/notifications/notification_permission.hpp"
#include "platform/referrer/install_referrer.hpp"
#include "platform/service_slot.hpp"
#include "services/analytics_manager.hpp"
#include "services/ads/ads_manager.hpp"

namespace game {
namespace {

constexpr const char* kReaderHeading = "JSON Reader Exception:\n";
constexpr const char* kOtherHeading = "Other Exception:\n";

// Content that parsed but is too old or whose enemy lists disagree: the backend's document is
// replaced by the built-in one, without trying the cache.
bool NeedsBuiltInCopy(const GameMasterData& content) {
  if (content.version < Config::version_required) return true;
  if (!content.gameData) return false;
  const GameData& g = *content.gameData;
  return g.enemies && g.enemiesStats && g.enemies->size() != g.enemiesStats->size();
}

// A read document after the full acceptance test; the reason on failure, with its log heading.
struct Checked {
  std::optional<GameMasterData> content;
  std::string failure;
};
Checked Check(ContentReadResult read) {
  if (read.status != ContentReadStatus::Ok)
    return {std::nullopt, (read.status == ContentReadStatus::ReaderError ? kReaderHeading : kOtherHeading) + read.message};
  const ContentAcceptance verdict = CheckContent(*read.content);
  if (!verdict.accepted) return {std::nullopt, kOtherHeading + verdict.reason};
  return {std::move(read.content), {}};
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

template <class Service>
Service* Installed() {
  return platform::ServiceSlot<Service>::get();
}

bool Succeeded(platform::SavedGameStatus status) { return status == platform::SavedGameStatus::Success; }
std::string NameOf(platform::SavedGameStatus status) { return std::string(platform::SavedGameStatusName(status)); }

}  // namespace

template <class... Args, class Handler>
std::function<void(Args...)> DataManager::Guarded(Handler handler) {
  engine::Ref<DataManager> self(this);
  return [self, handler = std::move(handler)](Args... args) {
    if (DataManager* manager = self.get()) (manager->*handler)(args...);
  };
}

engine::DoubleSource& DataManager::rnd() {
  thread_local std::unique_ptr<engine::DoubleSource> source;
  if (!source) source = engine::NewDoubleSource();
  return *source;
}

// ------------------------------------------------------------------ creation and start

void DataManager::OnCreated() {
  SetupSingleton(this, Instance, true);
  if (Instance.get() != this) return;
  const std::filesystem::path folder = engine::Application::persistentDataPath();
  _saveGameFile = (folder / Config::savedata_file).string();
  _jsonFile = (folder / Config::json_file).string();
  saveFiles_ = SaveFiles(_saveGameFile, kMaxSaveFileBytes);
  engine::Ref<DataManager> self(this);
  translations.SetLanguageSource([self]() -> std::optional<std::string> {
    if (DataManager* m = self.get()) return m->data.currentLanguage;
    return std::nullopt;
  });
}

void DataManager::OnStarted() {
  engine::Application::SetSleepTimeout(engine::AppServices::NeverSleep);
  Load();
  StartRoutine(RequestNotificationPermission());
  // The desktop has no crash reporter whose exception capture the quit would have to turn off.
}

void DataManager::OnDestroyed() {
  InstalledContent& installed = InstalledContent::Current();
  if (gameData && installed.content == &*gameData) installed = {};
}

// ------------------------------------------------------------------ local save

void DataManager::Load() {
  SweepDataFolder();
  SaveFiles::Loaded loaded = saveFiles_.Load();
  const FileWriteResult writable = saveFiles_.CheckWritable();
  switch (loaded.from) {
    case SaveFiles::Loaded::From::Nothing:
      break;  // the fresh record from the constructor
    case SaveFiles::Loaded::From::Unopenable:
      // The file is there but cannot be opened: it may well be a good save, so nothing is saved
      // over it this run.
      engine::Debug::LogWarning("The save file cannot be opened; playing with a fresh record and saving off");
      _doNotSave = true;
      // A data folder that is no folder at all (a file in its place) cannot be opened either.
      savingOffCause_ = writable.ok ? SaveTrouble::SaveUnopenable : SaveTrouble::FolderNotWritable;
      data = SaveData{};
      break;
    case SaveFiles::Loaded::From::Save:
    case SaveFiles::Loaded::From::LastGood:
      data = std::move(*loaded.record);
      break;
    case SaveFiles::Loaded::From::Unreadable:
      Reset();
      break;
  }
  if (!writable.ok) {
    engine::Debug::LogError("The data folder cannot be written (" + writable.error + "); progress is not being saved");
    writeFailed_ = true;
  }
  FixDataAfterLoad();
  data.appStarts += 1;
  QueryInstallReferrer();
}

void DataManager::SweepDataFolder() const {
  // Every file the game writes lies in the data folder itself, in the store's folder or under the
  // games service's (its saved games' slots one level down): a temporary that a write cut short by
  // a crash left anywhere there goes before anything is read. Nothing else is searched, so a data
  // folder given as a home folder loses nothing of other programs' below it.
  struct Place {
    std::filesystem::path folder;
    int depth;
  };
  const std::filesystem::path data = std::filesystem::path(_saveGameFile).parent_path();
  for (const Place& place : {Place{data, 0}, Place{data / Config::store_folder, 0}, Place{data / Config::games_folder, 2}})
    engine::SweepStaleTemporaries(place.folder, place.depth);
}

void DataManager::Reset() {
  // The unreadable file itself has been moved aside, not deleted.
  _doNotSave = true;
  savingOffCause_ = SaveTrouble::SaveUnreadable;
  _freshAfterUnreadable = true;
  data = SaveData{};
  FixDataAfterLoad();
}

DataManager::SaveTrouble DataManager::saveTrouble() const {
  if (_doNotSave) return savingOffCause_;
  return writeFailed_ ? SaveTrouble::FolderNotWritable : SaveTrouble::None;
}

void DataManager::FixDataAfterLoad() {
  SaveRepair::Repair(data, rnd());
  SetFrameRate();
}

// ------------------------------------------------------------------ referrer, sign-in, cloud copy

void DataManager::QueryInstallReferrer() {
  // The answer may come on a platform thread: it is handed to the main thread's queue and handled
  // at the next frame.
  engine::Engine* engine = &engine::Engine::current();
  engine::Ref<DataManager> self(this);
  auto answer = [engine, self](bool success, std::string text) {
    engine->Post([self, success, text = std::move(text)] {
      if (DataManager* m = self.get()) m->OnGetData(success, text);
    });
  };
  if (platform::InstallReferrer* service = Installed<platform::InstallReferrer>()) service->Query(answer);
  else answer(false, {});
}

void DataManager::OnGetData(bool success, const std::string& referrerText) {
  if (success && !referrerText.empty()) referrer = Config::ReferrerPart(referrerText);
  platform::GamesService* games = Installed<platform::GamesService>();
  if (!games) return ProcessAuthentication(false);
  games->Activate();
  games->Authenticate(Guarded<bool>(&DataManager::ProcessAuthentication));
}

void DataManager::ProcessAuthentication(bool success) {
  if (!success) return StartContent();
  _socialServicesAuthed = true;
  StartRoutine(LoadFromCloud());
}

engine::Routine DataManager::LoadFromCloud() {
  co_await engine::NextFrame();
  platform::GamesService* games = Installed<platform::GamesService>();
  if (!games) co_return StartContent();
  games->OpenSavedGame(Config::savedata_file,
                       Guarded<platform::SavedGameStatus, platform::SavedGameHandle>(&DataManager::OnFileOpenToLoad));
}

void DataManager::OnFileOpenToLoad(platform::SavedGameStatus status, const platform::SavedGameHandle& handle) {
  platform::GamesService* games = Installed<platform::GamesService>();
  if (!Succeeded(status) || !games) return StartContent();
  cloudCopy_ = games->Where(handle);
  games->ReadSavedGame(handle,
                       Guarded<platform::SavedGameStatus, std::vector<uint8_t>>(&DataManager::OnGameLoad));
}

void DataManager::OnGameLoad(platform::SavedGameStatus status, const std::vector<uint8_t>& bytes) {
  if (Succeeded(status) && !bytes.empty()) {
    std::string why;
    std::optional<SaveData> cloud = DecodeSave(bytes, &why);
    if (!cloud) {
      engine::Debug::LogWarning("The cloud copy of the save, " + cloudCopy_ + ", cannot be read (" + why + "); the game goes on with " +
                                (data.userInited ? "the local save" : "a new player") +
                                (_doNotSave ? " (saving is off)" : ", which replaces the copy at the next save"));
    }
    // Only a copy with strictly more play time replaces the local record; a play time that is
    // not a finite number counts as none, as the repair would make it.
    if (cloud && std::isfinite(cloud->timeTotal) && cloud->timeTotal > data.timeTotal) {
      data = std::move(*cloud);
      FixDataAfterLoad();
      data.appStarts += 1;
      // Saving was off to spare a damaged save that is already moved aside; the player's copy is
      // back, so it is saved again, or this run's play would be lost.
      if (_freshAfterUnreadable) {
        engine::Debug::Log("Playing on from the cloud copy of the save; saving is on again");
        _doNotSave = _freshAfterUnreadable = false;
      }
    }
  }
  StartContent();
}

// ------------------------------------------------------------------ content

void DataManager::StartContent() { StartRoutine(LoadGameData()); }
void DataManager::DownloadSettings() { StartContent(); }
void DataManager::ReloadData() { StartContent(); }

engine::Routine DataManager::LoadGameData() {
  co_await engine::WaitForSeconds(0.05);
  std::shared_ptr<platform::HttpRequest> request;
  if (platform::HttpClient* http = Installed<platform::HttpClient>())
    request = http->Get(Config::GetSettingsURL(data.userId.value_or(""), referrer), contentTimeoutSeconds);
  // The routine's frame keeps the request; the wait only looks at it.
  const platform::HttpRequest* pending = request.get();
  if (pending) {
    co_await engine::WaitUntil([pending] { return pending->done(); });
  }

  std::optional<ChosenContent> chosen;
  if (pending && pending->succeeded()) chosen = ContentFromAnswer(pending->body());
  if (!chosen) chosen = LoadLocalConfig();
  if (!chosen) {
    engine::Debug::LogError("The built-in content cannot be read; the game cannot start");
    co_return;
  }
  InstallContent(std::move(*chosen));
}

std::optional<DataManager::ChosenContent> DataManager::ContentFromAnswer(const std::string& body) {
  ContentReadResult read = ContentReader::Read(body);
  if (read.status == ContentReadStatus::Ok && NeedsBuiltInCopy(*read.content)) {
    if (auto builtIn = LoadHardcodedJSON()) return builtIn;
    engine::Debug::Log(std::string(kOtherHeading) + "the built-in content cannot be read");
    return std::nullopt;
  }
  Checked checked = Check(std::move(read));
  if (!checked.content) {
    engine::Debug::Log(checked.failure);
    return std::nullopt;
  }
  return ChosenContent{std::move(*checked.content), body};
}

std::optional<DataManager::ChosenContent> DataManager::LoadLocalConfig() {
  const FileReadResult file = ReadWholeFile(_jsonFile, ContentReader::kMaxTextBytes);
  if (file.status == FileReadResult::Status::Failed || file.status == FileReadResult::Status::NotAFile)
    engine::Debug::LogWarning("The content cache cannot be read: " + file.error);
  if (file.status == FileReadResult::Status::Read && file.tooLarge)
    engine::Debug::LogWarning("The content cache is not usable (" + file.error + "); the built-in content is used");
  if (file.status == FileReadResult::Status::Read && !file.tooLarge) {
    std::string text = AsText(file.bytes);
    std::string why;
    if (std::optional<GameMasterData> content = ReadContentCache(text, why)) return ChosenContent{std::move(*content), std::move(text)};
    engine::Debug::LogWarning("The content cache " + _jsonFile + " is not usable (" + why + "); the built-in content is used");
  }
  return LoadHardcodedJSON();
}

std::optional<GameMasterData> DataManager::ReadContentCache(std::string_view text, std::string& why) {
  Checked checked = Check(ContentReader::Read(text));
  why = std::move(checked.failure);
  return std::move(checked.content);
}

std::optional<DataManager::ChosenContent> DataManager::LoadHardcodedJSON() {
  // The built-in copy is used without the acceptance test; it has to be valid.
  std::optional<std::string> text = engine::Resources::LoadText("data");
  if (!text) return std::nullopt;
  ContentReadResult read = ContentReader::Read(*text);
  if (read.status != ContentReadStatus::Ok) return std::nullopt;
  return ChosenContent{std::move(*read.content), std::move(*text)};
}

void DataManager::InstallContent(ChosenContent chosen) {
  gameData = std::move(chosen.content);
  InstalledContent::Current() = InstalledContent{&*gameData, &translations};
  // The cache is rewritten at every start; a failed write costs only the cache.
  if (FileWriteResult written = WriteFileAtomically(_jsonFile, chosen.text); !written.ok)
    engine::Debug::LogWarning("The content cache was not written: " + written.error);

  if (!data.userInited) InitializeFirstStart();

  const TranslationTable* table = nullptr;
  if (gameData->gameData && gameData->gameData->translations) table = &*gameData->gameData->translations;
  translations.Install(table);
  CheckIfLanguageExists();
  _dataLoaded = true;
  if (!playTimeCounterStarted_) {
    playTimeCounterStarted_ = true;
    StartRoutine(AddTime());
  }
  if (engine::Engine::current().activeSceneName() != kGameScene) StartRoutine(LoadGameScene());
  else EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
}

void DataManager::InitializeFirstStart() {
  // The built-in copy carries its settings; a downloaded or cached one without them is refused.
  const SettingsData& settings = InstalledContent::Settings();
  data.userInited = true;
  data.hardAmount = ContentAmount(double(settings.startHard), "the start gems");
  data.softAmount = ContentAmount(double(settings.startSoft), "the start coins");
  data.currentLanguage = GetDefaultLanguage();
  data.allowGrolmSpeech = *data.currentLanguage == "en" || settings.playGrolmSpeechWhenNotEnglish;
  data.version = 1;
  data.lastSave = engine::Time::Now();
}

// ------------------------------------------------------------------ languages

std::string DataManager::GetDefaultLanguage() {
  switch (engine::Application::systemLanguage()) {
    case engine::SystemLanguage::French: return "fr-FR";
    case engine::SystemLanguage::German: return "de-DE";
    case engine::SystemLanguage::Italian: return "it-IT";
    case engine::SystemLanguage::Portuguese: return "pt-PT";
    case engine::SystemLanguage::Russian: return "ru-RU";
    case engine::SystemLanguage::Spanish: return "es-ES";
    default: return "en";
  }
}

void DataManager::CheckIfLanguageExists() {
  if (!data.currentLanguage) {
    data.currentLanguage = "en";
    return;
  }
  const TranslationTable* table = translations.translations;
  if (table && !table->contains(*data.currentLanguage)) data.currentLanguage = "en";
}

// ------------------------------------------------------------------ scene, counters, permission

void DataManager::LoadGameSceneRoutine() { StartRoutine(LoadGameScene()); }

engine::Routine DataManager::LoadGameScene() {
  const std::shared_ptr<engine::AsyncOperation> load = engine::Engine::current().LoadSceneAsync(kGameScene);
  const engine::AsyncOperation* operation = load.get();
  co_await engine::WaitUntil([operation] { return operation->isDone(); });
  EventBroker::ExecuteEvent(EventManagerEnum::DATA_LOADED);
}

engine::Routine DataManager::AddTime() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(1);
    data.timeTotal += 1;
    data.playDuration += 1;
  }
}

engine::Routine DataManager::RequestNotificationPermission() {
  platform::NotificationPermission* service = Installed<platform::NotificationPermission>();
  if (!service) co_return;
  // The answer is not used; the routine only waits for it.
  const std::shared_ptr<platform::PermissionRequest> request = service->RequestPermission();
  const platform::PermissionRequest* asked = request.get();
  while (asked && asked->status() == platform::PermissionStatus::Pending) co_await engine::NextFrame();
}

bool DataManager::CanClaimDaily() const {
  return engine::Time::Now() >= data.lastDailyRewardClaimed.AddSeconds(_timeReward);
}

// ------------------------------------------------------------------ saving

bool DataManager::Save() {
  if (_doNotSave) return false;
  data.lastSave = engine::Time::Now();
  // A failed write is logged and leaves the previous file whole; it never escapes to the caller,
  // which may be the background or quit handling with more to do.
  bool written = false;
  try {
    const std::vector<uint8_t> bytes = SerializeSave(data);
    const FileWriteResult result = saveFiles_.Write(bytes);
    written = result.ok;
    if (!written) engine::Debug::LogError("The save was not written: " + result.error);
    writeFailed_ = !written;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The save was not written: ") + e.what());
    writeFailed_ = true;
  }
  SaveRemote();
  return written;
}

void DataManager::SaveRemote() {
  if (!_socialServicesAuthed) return;
  platform::GamesService* games = Installed<platform::GamesService>();
  if (!games) return;
  ++cloudWritesUnderWay_;  // before the call: a service may answer inside it
  games->OpenSavedGame(Config::savedata_file,
                       Guarded<platform::SavedGameStatus, platform::SavedGameHandle>(&DataManager::OnFileOpenToSave));
}

void DataManager::OnFileOpenToSave(platform::SavedGameStatus status, const platform::SavedGameHandle& handle) {
  if (!Succeeded(status)) {
    engine::Debug::LogWarning("Error opening Saved Game" + NameOf(status));
    return EndCloudWrite();
  }
  platform::GamesService* games = Installed<platform::GamesService>();
  if (!games) return EndCloudWrite();
  // Serialized again: the bytes are the record as it is now. The service keeps the play time
  // beside them to settle conflicts.
  games->CommitSavedGame(handle, SerializeSave(data), data.timeTotal,
                         Guarded<platform::SavedGameStatus>(&DataManager::OnGameSave));
}

void DataManager::OnGameSave(platform::SavedGameStatus status) {
  if (!Succeeded(status)) engine::Debug::LogWarning("Error Saving" + NameOf(status));
  EndCloudWrite();
}

void DataManager::EndCloudWrite() { cloudWritesUnderWay_ = std::max(0, cloudWritesUnderWay_ - 1); }

void DataManager::AwaitCloudWrites() {
  // The service answers through the main-thread queue, and no frame runs it again after the quit
  // (or while the app is away): it is run here until the copy is committed, or for a short time.
  constexpr double kCloudWaitSeconds = 2;
  if (cloudWritesUnderWay_ == 0 || !engine::Engine::exists()) return;
  engine::Ref<DataManager> self(this);
  const bool answered = engine::Engine::current().RunPostedWorkUntil(
      [self] { return !self || self->cloudWritesUnderWay_ == 0; }, kCloudWaitSeconds);
  if (!answered) engine::Debug::LogWarning("The cloud copy of the save was not confirmed in time");
}

void DataManager::SaveLevel(int /*level*/) {
  if (IsDataLoaded()) Save();
}

void DataManager::SetFrameRate() { engine::Application::SetTargetFrameRate(data.performance == 60 ? 60 : -1); }

// ------------------------------------------------------------------ app life cycle

void DataManager::OnApplicationPause(bool paused) {
  if (paused) OnBackground();
  else OnReturn();
}

void DataManager::OnBackground() {
  // Nothing at all while a rewarded advertisement is showing (or while there is no advertisement
  // manager to ask).
  const AdsManager* ads = AdsManager::Instance.get();
  if (!ads || ads->IsWatching()) return;
  if (IsDataLoaded()) Save();
  AwaitCloudWrites();
  SetupNotifications();
  SendQuitStatistics();
}

void DataManager::OnReturn() {
  // The game loop of the scene shown, when there is one, checks the time away again.
  if (GameManager* loop = GameManager::Instance.get()) loop->DelayIdleReward();
}

void DataManager::OnApplicationQuit() {
  if (IsDataLoaded()) Save();
  AwaitCloudWrites();
  SetupNotifications();
  SendQuitStatistics();
}

namespace {

// A uniform pick from a list the caller made sure is not empty.
const std::string& AnyOf(const std::vector<std::string>& list) { return list[size_t(engine::Random::Range(0, int(list.size())))]; }

bool HasEntries(const NullableList<std::string>& list) { return list && !list->empty(); }

}  // namespace

void DataManager::SetupNotifications() {
  const GameData* content = InstalledContent::Data();
  const std::optional<Notifications>& settings = content ? content->notifications : std::nullopt;
  if (!IsDataLoaded() || !settings || !settings->enabled || !settings->triggerTimes || settings->triggerTimes->empty())
    return;
  platform::LocalNotifications* service = platform::ServiceSlot<platform::LocalNotifications>::get();
  const GameManager* loop = GameManager::Instance.get();
  if (!service) return;
  service->CancelAll();
  service->RegisterChannel({"1", "Default Channel", "Generic notifications", 2});
  // Without the game loop (the scene still loading) nothing tells the coins waiting.
  if (!loop) return;
  const auto now = std::chrono::system_clock::now();
  for (float t : *settings->triggerTimes) {
    std::string title, text;
    const int seconds = CheckedInt(std::min(t, loop->GetIdleTimeLimit()));
    const double reward = loop->CalculateIdleReward(seconds, false);
    if (reward > 0) {
      // An empty list has no text to give: that notification is left out.
      if (!HasEntries(settings->titles) || !HasEntries(settings->texts)) continue;
      const std::string amount = NumberHelper::ReturnFormattedNumber(reward, 100, false);
      const std::string& titleFormat = AnyOf(*settings->titles);
      const std::string& textFormat = AnyOf(*settings->texts);
      title = CompositeFormat::Format(titleFormat, {FormatArg(amount)}).value_or(titleFormat);
      text = CompositeFormat::Format(textFormat, {FormatArg(amount)}).value_or(textFormat);
    } else {
      if (!HasEntries(settings->titlesNoDamage) || !HasEntries(settings->textsNoDamage)) continue;
      title = AnyOf(*settings->titlesNoDamage);
      text = AnyOf(*settings->textsNoDamage);
    }
    platform::LocalNotification notification{title, text, "icon_0", "icon_1",
                                             now + std::chrono::seconds(std::max(0, CheckedInt(t)))};
    service->Schedule(notification, "1");
  }
}

void DataManager::SendQuitStatistics() {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendStats("&type=quit");
}

}  // namespace game
