#include "scenes/forge_popup_builder.hpp"

#include "scenes/widgets.hpp"
#include "screens/forge/ui_popup_forge.hpp"

namespace scenes {
using namespace engine;
using namespace scenes::widgets;

namespace {

const Color kBackdrop = Color::FromBytes(0, 0, 0, 170);

std::shared_ptr<const AnimatorController> ForgingController() {
  AnimatorBuilder b("Forging");
  b.State("Forging", kForgingSeconds).Event(1.f, "OnForgingFinished");
  b.State("Done", 1.f, true);
  b.Transition("Forging", "Done").AtEnd();
  return b.Build();
}

// A full-screen layer that takes every tap, with a panel in its middle.
GameObject* ModalPanel(Engine& e, const std::string& name, GameObject* parent, Vector2 size, GameObject** panel) {
  GameObject* layer = Fill(e, name, parent);
  AddImage(e, layer, "", kBackdrop, true);
  *panel = Rect(e, name + "Panel", layer, kCentre, {0, 0}, size);
  AddImage(e, *panel, "Images/UI/panel", Color{1, 1, 1, 1}, true);
  return layer;
}

void OkLabel(Engine& e, Button* button) {
  AddLabel(e, "Text", &button->gameObject(), kCentre, {0, 8}, {380, 110}, 60)->SetText("OK");
}

void BuildTransition(Engine& e, GameObject* root, game::UIPopupForge* forge) {
  GameObject* transition = Fill(e, "Transition", root);
  AddImage(e, transition, "", kBackdrop, true);
  AddIcon(e, Rect(e, "ForgingImage", transition, kCentre, {0, 80}, {420, 420}), "Images/Icons/icon_forge");
  AddTranslatedLabel(e, "ForgingText", transition, kCentre, {0, -240}, {900, 120}, 64, "forge.button");
  transition->AddComponent<Animator>()->SetController(ForgingController());
  transition->AddComponent<game::ForgeAnimationHelper>();
  transition->SetActive(false);
  forge->transitionObject = transition;
}

void BuildSuccessPanel(Engine& e, GameObject* root, game::UIPopupForge* forge) {
  GameObject* panel = nullptr;
  GameObject* success = ModalPanel(e, "Success", root, {900, 1100}, &panel);
  AddTranslatedLabel(e, "Header", panel, kTop, {0, -110}, {800, 120}, 72, "forge.success_header", kInk);
  Image* axe = AddIcon(e, Rect(e, "NewAxe", panel, kCentre, {0, 200}, {360, 360}), "Images/Icons/axe_1");
  forge->successNewAxeImage = axe;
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

void BuildFailurePanel(Engine& e, GameObject* root, game::UIPopupForge* forge) {
  GameObject* panel = nullptr;
  GameObject* failure = ModalPanel(e, "Failure", root, {900, 1000}, &panel);
  forge->failureTitleText = AddLabel(e, "FailureTitle", panel, kTop, {0, -110}, {800, 120}, 72, kInk);
  forge->failureDescriptionText = AddLabel(e, "FailureDescription", panel, kCentre, {0, 100}, {800, 160}, 44, kInk);
  forge->failureHintText = AddLabel(e, "FailureHint", panel, kCentre, {0, -100}, {800, 160}, 40, kInk);
  GameObject* luck = Rect(e, "LuckImage", panel, kCentre, {0, -250}, {160, 160});
  AddIcon(e, luck, "Images/Icons/icon_skip");
  forge->failureLuckImageObject = luck;
  GameObject* forging = Rect(e, "ForgingImage", panel, kCentre, {0, -250}, {160, 160});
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
  // The axe in hand, beside its damage.
  AddIcon(e, Rect(e, "CurrentAxeIcon", panel, kCentre, {-120, 40}, {90, 90}), "Images/Hero/axe");
  forge->currentDamageText = AddLabel(e, "CurrentDamage", panel, kCentre, {60, 40}, {300, 90}, 52, kInk);

  AddTranslatedLabel(e, "ChanceCaption", panel, kCentre, {-120, -80}, {480, 90}, 48, "forge.chance", kInk);
  forge->successRateText = AddLabel(e, "SuccessRate", panel, kCentre, {220, -80}, {240, 90}, 56, kInk);

  Button* forgeButton = AddButton(e, "ForgePopupButton", panel, {0.5f, 0}, {-130, 170}, {520, 170}, "Images/UI/button_green",
                                  [forge] { forge->OnForgeClick(); });
  AddTranslatedLabel(e, "ForgePopupButtonText", &forgeButton->gameObject(), kTop, {0, -45}, {480, 70}, 48, "forge.button");
  AddIcon(e, Rect(e, "PriceCoin", &forgeButton->gameObject(), {0.5f, 0}, {-140, 50}, {60, 60}), "Images/Icons/coin");
  forge->priceText = AddLabel(e, "PriceText", &forgeButton->gameObject(), {0.5f, 0}, {30, 50}, {300, 70}, 48);
  forge->upgradeButton = forgeButton;

  Button* free = AddButton(e, "FreeLuckButton", panel, {0.5f, 0}, {260, 170}, {220, 170}, "Images/UI/button_blue",
                           [forge] { forge->ShowAd(); });
  GameObject* adIcon = Rect(e, "FreeIconAd", &free->gameObject(), kCentre, {}, {110, 110});
  AddIcon(e, adIcon, "Images/Icons/icon_ad");
  GameObject* skipIcon = Rect(e, "FreeIconSkip", &free->gameObject(), kCentre, {}, {110, 110});
  AddIcon(e, skipIcon, "Images/Icons/gem");
  forge->freeButton = &free->gameObject();
  forge->freeIconAd = adIcon;
  forge->freeIconSkip = skipIcon;
}

}  // namespace

void BuildForgePopup(Engine& e, const GameSceneParts& parts) {
  GameObject* panel = nullptr;
  GameObject* root = ModalPanel(e, "ForgePopup", parts.canvas, {960, 1300}, &panel);
  auto* forge = AddPopup<game::UIPopupForge>(root, PopupPose::Still);

  BuildMainPanel(e, panel, forge);
  // Later children draw above the panel and take its taps while they show.
  BuildTransition(e, root, forge);
  BuildSuccessPanel(e, root, forge);
  BuildFailurePanel(e, root, forge);

  root->SetActive(false);
  game::PopupManager::File(parts.popups->forgePopup, forge);
}

}  // namespace scenes
