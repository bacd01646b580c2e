/*
 * Builds interface pieces by creating an object under a given parent, placing it by anchors and
 * then adding components to it. Rect and Fill do the placing, at one anchor point or over the
 * parent's area, and the larger pieces combine them with the image and label helpers. Callers get
 * pointers to the new parts back, to place children in them or to wire them to a screen. Popups
 * and panels move by state machines built here, whose clips send messages; HideOnAnimationEnd
 * answers the closing one by switching its object off.
 */
#include "scenes/widgets.hpp"

#include <utility>

#include "data/translator.hpp"

namespace scenes::widgets {
using namespace engine;

GameObject* CanvasLayer(Engine& e, const std::string& name, GameObject* parent, int sortingOrder) {
  GameObject* canvas = e.Create(name, parent);
  canvas->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  canvas->transform().SetSizeDelta(e.screenSize);
  // Sizes inside the canvas stay in pixels, and this scale turns them into world units: at 100
  // pixels per unit, a width of 1080 spans 10.8 units.
  canvas->transform().SetLocalScale({1 / e.pixelsPerUnit, 1 / e.pixelsPerUnit, 1});
  return canvas;
}

GameObject* Rect(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = e.Create(name, parent);
  Transform& t = o->transform();
  // Both anchors are one point, so the size delta is the full size and the position counts from
  // that point of the parent. With kTop, a negative y moves down into the parent.
  t.SetAnchors(anchor, anchor);
  t.SetAnchoredPosition(position);
  t.SetSizeDelta(size);
  return o;
}

ModalFrame AddModalFrame(Engine& e, const std::string& name, GameObject* parent, const std::string& panelName,
                         Vector2 panelSize, Color backdrop) {
  GameObject* layer = Fill(e, name, parent);
  AddImage(e, layer, "", backdrop, true);
  GameObject* panel = Rect(e, panelName, layer, kCentre, {0, 0}, panelSize);
  AddImage(e, panel, "Images/UI/panel", Color{1, 1, 1, 1}, true);
  return {layer, panel};
}

GameObject* Fill(Engine& e, const std::string& name, GameObject* parent, float border) {
  GameObject* o = e.Create(name, parent);
  Transform& t = o->transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.SetAnchoredPosition({});
  // With the anchors in opposite corners the size delta is added to the parent's size, so it must
  // be negative to leave a border. A border of 6 in a 760 by 44 bar gives -12 each way, an area of
  // 748 by 32 that follows the parent's size.
  t.SetSizeDelta(Vector2{} - Vector2{2 * border, 2 * border});
  return o;
}

Image* AddImage(Engine& e, GameObject* o, const std::string& sprite, Color color, bool takesHits) {
  auto* image = o->AddComponent<Image>();
  if (!sprite.empty()) image->sprite = e.resources().LoadSprite(sprite);
  image->color = color;
  image->preserveAspect = false;
  image->raycastTarget = takesHits;
  return image;
}

Image* AddIcon(Engine& e, GameObject* o, const std::string& sprite) {
  Image* image = AddImage(e, o, sprite);
  // Must come after AddImage, which switches the proportions off.
  image->preserveAspect = true;
  return image;
}

Image* AddFillBar(Engine& e, GameObject* o, Color color, bool takesHits) {
  // The fill amount is not set here; the owner of the returned image drives it.
  Image* image = AddImage(e, o, "", color, takesHits);
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  return image;
}

namespace {

Label* AddLabelTo(GameObject* o, float fontSize, Color color) {
  auto* label = o->AddComponent<Label>();
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

}  // namespace

Label* AddLabel(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                float fontSize, Color color) {
  return AddLabelTo(Rect(e, name, parent, anchor, position, size), fontSize, color);
}

void StackInList(GameObject& row, Vector2 size, float step) {
  const GameObject* list = row.parent();
  // The row is already a child of the list, so the count is at least 1 and the subtraction cannot
  // wrap. Call this right after adding each row: called once all are added, it would give every
  // row the last place. All children count, not just rows.
  const size_t index = list ? list->childCount() - 1 : 0;
  row.transform().SetAnchors(kTop, kTop);
  // For rows 100 tall and a step of 120, the first sits at -50 and the third at -290. The gap
  // between rows is the step less the height, here 20.
  row.transform().SetAnchoredPosition({0, -size.y / 2 - step * float(index)});
  row.transform().SetSize(size);
}

Label* LeftAligned(Label* label) {
  label->alignment = Label::Align::Left;
  return label;
}

Label* AddStretchedLabel(Engine& e, const std::string& name, GameObject* parent, float fontSize, Color color) {
  return AddLabelTo(Fill(e, name, parent), fontSize, color);
}

Label* AddWorldLabel(Engine& e, const std::string& name, GameObject* parent, float fontSize) {
  Label* label = AddStretchedLabel(e, name, parent, fontSize, kWorldText);
  label->outline = kWorldTextOutline;
  return label;
}

Label* AddTranslatedLabel(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                          Vector2 size, float fontSize, const std::string& key, Color color) {
  Label* label = AddLabel(e, name, parent, anchor, position, size, fontSize, color);
  // The label gets no text here; the key goes to a Translator on the same object.
  label->gameObject().AddComponent<game::Translator>()->textString = key;
  return label;
}

Button* AddButton(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  const std::string& sprite, std::function<void()> onClick) {
  GameObject* o = Rect(e, name, parent, anchor, position, size);
  AddImage(e, o, sprite, Color{1, 1, 1, 1}, true);
  auto* button = o->AddComponent<Button>();
  // The button keeps the action, so whatever it captures, such as a screen pointer, must live as
  // long as the button can be pressed.
  button->onClick.AddListener(std::move(onClick));
  return button;
}

ScrollView AddScrollView(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, float contentHeight) {
  GameObject* view = Rect(e, name, parent, anchor, position, size);
  // A clear face that takes the presses, so a drag may start anywhere over the view.
  AddImage(e, view, "", Color{0, 0, 0, 0}, true);
  view->AddComponent<Mask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = Rect(e, "Content", view, kTop, {0, 0}, {size.x, contentHeight});
  // With the pivot on the top edge, position 0 lines the content's top up with the view's. A pivot
  // in the middle would put half of the content above the view.
  content->transform().SetPivot(kTop);
  scroll->content = content;
  return {scroll, content};
}

InputField* AddTextField(Engine& e, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                         Vector2 size, const std::string& sprite, float fontSize, const std::string& hintKey,
                         int characterLimit) {
  GameObject* o = Rect(e, name, parent, anchor, position, size);
  AddImage(e, o, sprite, Color{1, 1, 1, 1}, true);
  auto* field = o->AddComponent<InputField>();
  field->characterLimit = characterLimit;
  const float border = fontSize;  // clear of the art's frame, whatever the field's size
  GameObject* inside = Fill(e, "Inside", o, border);
  const Color hintColour{kInk.r, kInk.g, kInk.b, 0.45f};
  // The hint has a fixed size equal to the area of "Inside": a field of 800 by 300 with font size
  // 40 gives 720 by 220.
  Label* hint = AddTranslatedLabel(e, "Hint", inside, kCentre, {}, size - Vector2{2 * border, 2 * border}, fontSize,
                                   hintKey, hintColour);
  Label* text = AddStretchedLabel(e, "Text", inside, fontSize, kInk);
  // Typed text starts at the top left and reads as typed: a "<b>" is three characters, not bold.
  // The hint stands where the text will start.
  for (Label* l : {hint, text}) {
    l->alignment = Label::Align::Left;
    l->verticalAlignment = Label::VerticalAlign::Top;
  }
  text->richText = false;
  field->textComponent = text;
  // The listener holds a Ref and tests it on each change, so it does nothing once the hint is
  // gone.
  field->onValueChanged.AddListener([hint = Ref<GameObject>(&hint->gameObject())](const std::string& typed) {
    if (GameObject* shown = hint.get()) shown->SetActive(typed.empty());
  });
  return field;
}

GemOrAdPrice AddGemOrAdPrice(Engine& e, const std::string& namePrefix, GameObject* face, Vector2 anchor,
                             Vector2 position, float height) {
  // Every measure below is multiplied by u, so the proportions hold at any height. At height 90
  // the gem spans -60 to 10 and the price 10 to 66, edge to edge; at 45 all of these halve.
  const float u = height / 90;  // laid out for a height of 90
  GameObject* adIcon = Rect(e, namePrefix + "IconAd", face, anchor, position, {110 * u, height});
  AddIcon(e, adIcon, "Images/Icons/icon_ad");
  GameObject* gemIcon = Rect(e, namePrefix + "IconSkip", face, anchor, position, {130 * u, height});
  AddIcon(e, Rect(e, "Gem", gemIcon, kCentre, {-25 * u, 0}, {70 * u, 70 * u}), "Images/Icons/gem");
  AddLabel(e, "Price", gemIcon, kCentre, {38 * u, 0}, {56 * u, 80 * u}, 52 * u)->SetText("1");
  // Both are still active here; the caller has to hide one.
  return {adIcon, gemIcon};
}

namespace {

// A growing popup starts its open animation and ends its close animation at this share of its size.
constexpr float kGrowFrom = 0.85f;

// Scales what the popup's root holds from `from` to `to` of its size over the clip. The root
// itself, with the dim backdrop, keeps covering the whole screen.
std::function<void(GameObject&, float)> Scaled(float from, float to) {
  return [from, to](GameObject& root, float t) {
    // From 0.85 to 1, the middle of the clip gives 0.925. The clamp keeps the scale within the two
    // ends.
    const float s = from + (to - from) * Clamp01(t);
    // Sets the scale of direct children outright, so a scale of their own is lost while a pose
    // plays. Children added later are included, as they are looked up on each call.
    for (size_t i = 0; i < root.childCount(); ++i) root.child(i)->transform().SetLocalScale({s, s, 1});
  };
}

std::shared_ptr<const AnimatorController> BuildPopupController(PopupPose pose, const std::string& openingEvent = "") {
  const bool grows = pose == PopupPose::Grow;
  AnimatorBuilder b(grows ? "GrowingPopup" : "Popup");
  b.Trigger("Close");
  AnimatorBuilder::StateRef open = b.State("Open", kOpenSeconds).Event(1.f, "Shown");
  if (!openingEvent.empty()) open.Event(0.f, openingEvent);
  AnimatorBuilder::StateRef idle = b.State("Idle", 1.f, true);
  AnimatorBuilder::StateRef closing = b.State("Closing", kCloseSeconds).Event(1.f, "Hide");
  if (grows) {
    open.Pose(Scaled(kGrowFrom, 1));
    idle.Pose(Scaled(1, 1));
    closing.Pose(Scaled(1, kGrowFrom));
  }
  b.Transition("Open", "Idle").AtEnd();
  // From any state, so a popup can be closed before its opening has finished.
  b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
  return b.Build();
}

}  // namespace

std::shared_ptr<const AnimatorController> PopupController(PopupPose pose) {
  // Built on the first call and shared by every popup without an opening event.
  static const std::shared_ptr<const AnimatorController> still = BuildPopupController(PopupPose::Still);
  static const std::shared_ptr<const AnimatorController> grow = BuildPopupController(PopupPose::Grow);
  return pose == PopupPose::Grow ? grow : still;
}

std::shared_ptr<const AnimatorController> PopupController(PopupPose pose, const std::string& openingEvent) {
  // Built anew on each call, since the event's name is part of the controller.
  return BuildPopupController(pose, openingEvent);
}

std::shared_ptr<const AnimatorController> PanelController() {
  AnimatorBuilder b("Panel");
  b.Trigger("Close");
  // The states carry no poses: they only time the panel, and "Hide" comes when the closing time is
  // up.
  b.State("Appear", kOpenSeconds);
  b.State("Idle", 1.f, true);
  b.State("Closing", kCloseSeconds).Event(1.f, "Hide");
  b.Transition("Appear", "Idle").AtEnd();
  b.Transition(AnimatorBuilder::AnyState, "Closing").OnTrigger("Close");
  return b.Build();
}

void HideOnAnimationEnd::OnCreated() {
  // The object is only deactivated, not destroyed, so it can be shown again.
  OnMessage("Hide", [this] { gameObject().SetActive(false); });
}

}  // namespace scenes::widgets
