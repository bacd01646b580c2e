#include "scenes/forge_popup_builder.hpp"

#include <cmath>
#include <iterator>
#include <string>

#include "scenes/centre_when_alone.hpp"
#include "scenes/hero_builder.hpp"
#include "scenes/pose.hpp"
#include "scenes/widgets.hpp"
#include "screens/forge/ui_popup_forge.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

constexpr Vector2 kPanelSize{960, 1300};
// A little below the middle: the tutorial's box at the top of the screen leaves the title and the
// close button in sight.
constexpr Vector2 kPanelPosition{0, -110};
// Both result panels hide the forge's buttons below them, which do not answer while they show, its
// close button on the corner too.
constexpr Vector2 kResultPanelSize = kPanelSize;
// The forge's two buttons at the panel's foot, and where each one's top row sits from its top edge.
constexpr float kButtonsY = 195, kButtonHeight = 220, kForgeButtonX = -130;
constexpr Vector2 kCaptionPosition{0, -92};

// The forging stage: a hammer strikes the anvil kStrikes times; each blow sends sparks flying and
// flares the forge's glow.
constexpr int kStrikes = 3;
// Share of a blow spent raising and bringing the hammer down; the rest is the rebound.
constexpr float kStrikeAt = 0.6f;
constexpr float kHammerRaised = -50, kHammerDown = 4;  // degrees, counter-clockwise
constexpr Vector2 kStrikePoint{20, 82};               // where the hammer meets the anvil
constexpr float kSparkFlight = 190;
// Directions the sparks of a blow fly in (up and to the sides, away from the anvil).
constexpr Vector2 kSparkDirections[] = {{-1, 0.35f}, {-0.7f, 0.8f}, {-0.2f, 1}, {0.3f, 1}, {0.8f, 0.7f}, {1, 0.2f}};

void SetAlpha(GameObject& stage, const std::string& path, float alpha) {
  if (GameObject* part = stage.Find(path))
    if (auto* image = part->GetComponent<Image>()) image->color.a = Clamp01(alpha);
}

void ForgingPose(GameObject& stage, float normalizedTime) {
  const float blows = Clamp01(normalizedTime) * kStrikes;
  const float phase = blows >= kStrikes ? 1 : blows - std::floor(blows);
  // The hammer rises slowly and falls fast; after the blow the sparks fly for the rest of it.
  const float fall = phase / kStrikeAt;
  const float angle = phase < kStrikeAt ? Blend(kHammerRaised, kHammerDown, fall * fall)
                                        : Blend(kHammerDown, kHammerRaised, (phase - kStrikeAt) / (1 - kStrikeAt));
  if (GameObject* hammer = stage.Find("ForgingCard/HammerArm")) hammer->transform().SetLocalRotation(angle);
  const float flight = phase < kStrikeAt ? 0 : (phase - kStrikeAt) / (1 - kStrikeAt);
  for (size_t i = 0; i < std::size(kSparkDirections); ++i) {
    const std::string path = "ForgingCard/Spark" + std::to_string(i);
    if (GameObject* spark = stage.Find(path)) {
      const Vector2 d = kSparkDirections[i];
      spark->transform().SetAnchoredPosition(kStrikePoint + d * (kSparkFlight * flight));
      spark->transform().SetLocalRotation(360 * flight);
    }
    SetAlpha(stage, path, phase < kStrikeAt ? 0 : 1 - flight);
  }
  // The glow is brightest just after a blow.
  SetAlpha(stage, "ForgingCard/Glow", 0.45f + 0.55f * (phase < kStrikeAt ? fall * fall : 1 - flight));
}

std::shared_ptr<const AnimatorController> ForgingController() {
  AnimatorBuilder b("Forging");
  b.State("Forging", kForgingSeconds).Event(1.f, "OnForgingFinished").Pose(ForgingPose);
  b.State("Done", 1.f, true);
  b.Transition("Forging", "Done").AtEnd();
  return b.Build();
}

void OkLabel(Engine& e, Button* button) {
  AddLabel(e, "Text", &button->gameObject(), kCentre, {0, 8}, {380, 110}, 60)->SetText("OK");
}

// A dark card the size of the forge's panel hides its numbers while the hammer works.
void BuildTransition(Engine& e, GameObject* root, game::UIPopupForge* forge, Vector2 panelSize) {
  GameObject* transition = Fill(e, "Transition", root);
  AddImage(e, transition, "", kBackdrop, true);
  GameObject* card = Rect(e, "ForgingCard", transition, kCentre, kPanelPosition, panelSize);
  AddImage(e, card, "Images/UI/panel_dark", Color{1, 1, 1, 1}, true);
  AddIcon(e, Rect(e, "Glow", card, kCentre, {0, 40}, {640, 640}), "Images/Icons/glow");
  AddIcon(e, Rect(e, "ForgingImage", card, kCentre, {0, 0}, {420, 420}), "Images/Icons/icon_forge");
  for (size_t i = 0; i < std::size(kSparkDirections); ++i)
    AddIcon(e, Rect(e, "Spark" + std::to_string(i), card, kCentre, kStrikePoint, {56, 56}), "Images/Icons/spark");
  // The arm turns about the end of the hammer's handle, right of the anvil.
  GameObject* arm = Rect(e, "HammerArm", card, kCentre, {230, 130}, {0, 0});
  AddIcon(e, Rect(e, "Hammer", arm, kCentre, {-118, 0}, {256, 96}), "Images/Icons/hammer");
  AddTranslatedLabel(e, "ForgingText", card, kCentre, {0, -340}, {860, 120}, 64, "forge.button");
  transition->AddComponent<Animator>()->SetController(ForgingController());
  transition->AddComponent<game::ForgeAnimationHelper>();
  transition->SetActive(false);
  forge->transitionObject = transition;
}

void BuildSuccessPanel(Engine& e, GameObject* root, game::UIPopupForge* forge) {
  const auto [success, panel] = AddModalFrame(e, "Success", root, "SuccessPanel", kResultPanelSize);
  panel->transform().SetAnchoredPosition(kPanelPosition);
  AddTranslatedLabel(e, "Header", panel, kTop, {0, -110}, {800, 120}, 72, "forge.success_header", kInk);
  forge->successNewAxeImage = AddIcon(e, Rect(e, "NewAxe", panel, kCentre, {0, 200}, {360, 360}), AxePictureName(0));
  forge->successPrevDamageText = AddLabel(e, "NewDamage", panel, kCentre, {0, -40}, {800, 100}, 64, kInk);
  forge->successDamageUpgradeText = AddTranslatedLabel(e, "DamageCaption", panel, kCentre, {0, -120}, {800, 70}, 40,
                                                       "upgrades.max_damage.currency", kInk);
  AddTranslatedLabel(e, "SoldForCaption", panel, kCentre, {0, -210}, {800, 70}, 44, "forge.sell_old_axe", kInk);
  forge->successOldAxeSoldForText = AddLabel(e, "SoldFor", panel, kCentre, {60, -290}, {400, 80}, 56, kInk);
  forge->successOldAxeSoldForText->alignment = Label::Align::Left;
  AddIcon(e, Rect(e, "SoldForCoin", panel, kCentre, {-200, -290}, {80, 80}), "Images/Icons/coin");
  OkLabel(e, AddButton(e, "SuccessOk", panel, {0.5f, 0}, {0, 120}, {420, 140}, "Images/UI/button_green",
                       [forge] { forge->HideSuccessPopup(); }));
  success->AddComponent<Animator>()->SetController(PanelController());
  forge->successPopupAnimator = success->GetComponent<Animator>();
  success->SetActive(false);
  forge->successObject = success;
}

constexpr Vector2 kFailureImagePosition{0, -130}, kFailureImageSize{120, 120};

void BuildFailurePanel(Engine& e, GameObject* root, game::UIPopupForge* forge) {
  const auto [failure, panel] = AddModalFrame(e, "Failure", root, "FailurePanel", kResultPanelSize);
  panel->transform().SetAnchoredPosition(kPanelPosition);
  forge->failureTitleText = AddLabel(e, "FailureTitle", panel, kTop, {0, -110}, {800, 120}, 72, kInk);
  forge->failureDescriptionText = AddLabel(e, "FailureDescription", panel, kCentre, {0, 220}, {800, 160}, 44, kInk);
  forge->failureHintText = AddLabel(e, "FailureHint", panel, kCentre, {0, 40}, {800, 160}, 40, kInk);
  // Between the hint and the button, clear of both.
  GameObject* luck = Rect(e, "LuckImage", panel, kCentre, kFailureImagePosition, kFailureImageSize);
  AddIcon(e, luck, "Images/Icons/clover");
  forge->failureLuckImageObject = luck;
  GameObject* forging = Rect(e, "ForgingImage", panel, kCentre, kFailureImagePosition, kFailureImageSize);
  AddIcon(e, forging, "Images/Icons/icon_forge");
  forge->failureForgingImageObject = forging;
  OkLabel(e, AddButton(e, "FailureOk", panel, {0.5f, 0}, {0, 110}, {420, 140}, "Images/UI/button_orange",
                       [forge] { forge->HideFailurePopup(); }));
  auto* animator = failure->AddComponent<Animator>();
  animator->SetController(PanelController());
  failure->AddComponent<HideOnAnimationEnd>();
  forge->failurePopupAnimator = animator;
  failure->SetActive(false);
  forge->failureObject = failure;
}

void BuildMainPanel(Engine& e, GameObject* panel, game::UIPopupForge* forge) {
  AddTranslatedLabel(e, "Title", panel, kTop, {0, -100}, {760, 120}, 76, "forge.title", kInk);
  AddButton(e, "ForgeCloseButton", panel, {1, 1}, {-80, -80}, {110, 110}, "Images/Icons/icon_close", [forge] { forge->Close(); });
  AddIcon(e, Rect(e, "AxeIcon", panel, kTop, {0, -280}, {200, 200}), "Images/Icons/icon_forge");

  AddTranslatedLabel(e, "MinCaption", panel, kCentre, {-220, 230}, {400, 60}, 36, "upgrades.min_damage.text", kInk);
  AddTranslatedLabel(e, "MaxCaption", panel, kCentre, {220, 230}, {400, 60}, 36, "upgrades.max_damage.text", kInk);
  forge->minText = AddLabel(e, "MinText", panel, kCentre, {-220, 150}, {380, 100}, 60, kInk);
  AddLabel(e, "RangeDash", panel, kCentre, {0, 150}, {60, 100}, 60, kInk)->SetText("-");
  forge->maxText = AddLabel(e, "MaxText", panel, kCentre, {220, 150}, {380, 100}, 60, kInk);
  // The axe in hand and its damage, laid out like the chance below.
  AddTranslatedLabel(e, "CurrentCaption", panel, kCentre, {-120, 40}, {480, 90}, 48, "forge.current_axe", kInk);
  forge->currentAxeImage = AddIcon(e, Rect(e, "CurrentAxeIcon", panel, kCentre, {140, 40}, {90, 90}), AxePictureName(0));
  forge->currentDamageText = AddLabel(e, "CurrentDamage", panel, kCentre, {280, 40}, {180, 90}, 52, kInk);

  AddTranslatedLabel(e, "ChanceCaption", panel, kCentre, {-120, -80}, {480, 90}, 48, "forge.chance", kInk);
  forge->successRateText = AddLabel(e, "SuccessRate", panel, kCentre, {220, -80}, {240, 90}, 56, kInk);

  // Each button's top row keeps below the light strip across the top of the button's art (its upper
  // 30 of 96 units), where white text would hardly show; what it costs fills the colour under it.
  Button* forgeButton = AddButton(e, "ForgePopupButton", panel, {0.5f, 0}, {kForgeButtonX, kButtonsY}, {520, kButtonHeight},
                                  "Images/UI/button_green", [forge] { forge->OnForgeClick(); });
  AddTranslatedLabel(e, "ForgePopupButtonText", &forgeButton->gameObject(), kTop, kCaptionPosition, {480, 44}, 42,
                     "forge.button");
  AddIcon(e, Rect(e, "PriceCoin", &forgeButton->gameObject(), {0.5f, 0}, {-140, 58}, {64, 64}), "Images/Icons/coin");
  forge->priceText = AddLabel(e, "PriceText", &forgeButton->gameObject(), {0.5f, 0}, {30, 58}, {300, 80}, 52);
  forge->upgradeButton = forgeButton;

  Button* free = AddButton(e, "FreeLuckButton", panel, {0.5f, 0}, {260, kButtonsY}, {220, kButtonHeight},
                           "Images/UI/button_blue", [forge] { forge->ShowAd(); });
  // What the button gives, and below it what it costs: one gem, or an advertisement for free.
  AddLabel(e, "FreeLuckGain", &free->gameObject(), kTop, kCaptionPosition, {200, 44}, 42)->SetText("100%");
  GameObject* adIcon = Rect(e, "FreeIconAd", &free->gameObject(), {0.5f, 0}, {0, 60}, {200, 90});
  AddIcon(e, Rect(e, "Icon", adIcon, kCentre, {0, 16}, {56, 56}), "Images/Icons/icon_ad");
  AddTranslatedLabel(e, "Price", adIcon, kCentre, {0, -30}, {200, 34}, 28, "forge.free_luck");
  GameObject* skipIcon = Rect(e, "FreeIconSkip", &free->gameObject(), {0.5f, 0}, {0, 60}, {200, 90});
  AddIcon(e, Rect(e, "Icon", skipIcon, kCentre, {-30, 0}, {70, 70}), "Images/Icons/gem");
  AddLabel(e, "Price", skipIcon, kCentre, {35, 0}, {70, 80}, 52)->SetText("1");
  forge->freeButton = &free->gameObject();
  // Without the free luck (in the tutorial, with no gem and no advertisement) the forge's button
  // stands alone in the middle.
  auto* centring = forgeButton->gameObject().AddComponent<CentreWhenAlone>();
  centring->partner = &free->gameObject();
  centring->besideX = kForgeButtonX;
  forge->freeIconAd = adIcon;
  forge->freeIconSkip = skipIcon;
}

}  // namespace

void BuildForgePopup(Engine& e, const GameSceneParts& parts) {
  const auto [root, panel] = AddModalFrame(e, "ForgePopup", parts.canvas, "ForgePopupPanel", kPanelSize);
  panel->transform().SetAnchoredPosition(kPanelPosition);
  auto* forge = AddPopup<game::UIPopupForge>(root, PopupPose::Still);

  BuildMainPanel(e, panel, forge);
  // Later children draw above the panel and take its taps while they show.
  BuildTransition(e, root, forge, kPanelSize);
  BuildSuccessPanel(e, root, forge);
  BuildFailurePanel(e, root, forge);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->forgePopup, forge);
}

}  // namespace scenes
