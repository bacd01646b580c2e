#include "store_prompt.hpp"

#include <array>
#include <utility>

#include "data/composite_format.hpp"
#include "data/installed_content.hpp"
#include "scenes/widgets.hpp"
#include "screens/shop/ui_popup_shop.hpp"

namespace app {
using namespace engine;
using namespace scenes::widgets;

namespace {

struct SheetTexts {
  const char* question;  // {0} the pack's name, {1} its price, {2} the gems it gives
  const char* buy;
  const char* cancel;
};

// In the order of engine::SystemLanguage; any other language reads English. A count keeps to the
// line of its word (a no-break space between them).
constexpr std::array<SheetTexts, 7> kTexts{{
    {"Buy {0} ({2} gems) for {1}?", "Buy", "Cancel"},
    {"Acheter {0} ({2} gemmes) pour {1} ?", "Acheter", "Annuler"},
    {"{0} ({2} Edelsteine) für {1} kaufen?", "Kaufen", "Abbrechen"},
    {"Acquistare {0} ({2} gemme) per {1}?", "Acquista", "Annulla"},
    {"Comprar {0} ({2} gemas) por {1}?", "Comprar", "Cancelar"},
    // The count after a colon reads right whatever its number, where a noun after it would change.
    {"Купить «{0}» (самоцветов: {2}) за {1}?", "Купить", "Отмена"},
    {"¿Comprar {0} ({2} gemas) por {1}?", "Comprar", "Cancelar"},
}};

// The sheet speaks the game's language, the one chosen in the settings (not the desktop's, nor
// --lang's once the player has chosen another).
const SheetTexts& TextsOfTheGame() {
  const size_t index = size_t(LanguageFromLocale(game::InstalledContent::Translations().CurrentLanguage()));
  return kTexts[index < kTexts.size() ? index : 0];
}

// The text with its spaces made no-break ones, so that a wrap does not split it.
std::string KeptOnOneLine(const std::string& text) {
  std::string kept;
  for (char c : text) kept += c == ' ' ? std::string("\u00A0") : std::string(1, c);
  return kept;
}

const game::InAppEntry* FindPack(const std::string& productId) {
  if (const game::GameData* data = game::InstalledContent::Data(); data && data->inapps)
    for (const game::InAppEntry& entry : *data->inapps)
      if (entry.productId == productId) return &entry;
  return nullptr;
}

}  // namespace

StorePrompt* StorePrompt::Create(Engine& e, bool headless) {
  GameObject* layer = CanvasLayer(e, "StorePromptCanvas", nullptr, 200);
  e.DontDestroyOnLoad(layer);
  auto* prompt = layer->AddComponent<StorePrompt>();
  prompt->headless_ = headless;
  const auto [sheet, panel] = AddModalFrame(e, "StorePrompt", layer, "StorePromptPanel", {900, 560});
  prompt->sheet_ = sheet;
  prompt->question_ = AddLabel(e, "StorePromptQuestion", panel, kTop, {0, -170}, {820, 220}, 54, kInk);
  Button* buy = AddButton(e, "StorePromptBuy", panel, {0.5f, 0}, {205, 120}, {390, 140}, "Images/UI/button_green",
                          [prompt] { prompt->Reply(true); });
  prompt->buyText_ = AddLabel(e, "BuyText", &buy->gameObject(), kCentre, {0, 0}, {350, 100}, 50);
  Button* cancel = AddButton(e, "StorePromptCancel", panel, {0.5f, 0}, {-205, 120}, {390, 140},
                             "Images/UI/button_grey", [prompt] { prompt->Reply(false); });
  prompt->cancelText_ = AddLabel(e, "CancelText", &cancel->gameObject(), kCentre, {0, 0}, {350, 100}, 50);
  sheet->SetActive(false);
  return prompt;
}

void StorePrompt::Ask(const std::string& productId, const std::string& priceText, Answer answer) {
  // A newer question replaces one left open; the older purchase is cancelled.
  if (answer_) Reply(false);
  answer_ = std::move(answer);
  Engine& e = Engine::current();
  const SheetTexts& texts = TextsOfTheGame();
  // The pack's translated name and its gems written as its shop cell writes them; a pack the
  // content does not list goes by its store id.
  const game::InAppEntry* pack = FindPack(productId);
  const std::string name = pack ? game::InstalledContent::Translations().t(pack->data.title) : productId;
  const std::string gems = pack ? KeptOnOneLine(game::ShopAmount(pack->data.skippable)) : "?";
  const std::string question =
      game::CompositeFormat::Format(texts.question,
                                    {game::FormatArg(name), game::FormatArg(priceText), game::FormatArg(gems)})
          .value_or(texts.question);
  if (Label* label = question_.get()) label->SetText(question);
  if (Label* label = buyText_.get()) label->SetText(texts.buy);
  if (Label* label = cancelText_.get()) label->SetText(texts.cancel);
  if (GameObject* sheet = sheet_.get()) sheet->SetActive(true);
  approveAt_ = headless_ ? e.clock().unscaledTime() + kHeadlessApprovalSeconds : -1;
}

void StorePrompt::Reply(bool buy) {
  if (GameObject* sheet = sheet_.get()) sheet->SetActive(false);
  approveAt_ = -1;
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(buy);
}

void StorePrompt::OnUpdate() {
  if (approveAt_ >= 0 && Engine::current().clock().unscaledTime() >= approveAt_) Reply(true);
}

}  // namespace app
