#pragma once
// Pointer and keyboard input. The window backend (or a headless test) posts raw events; once a
// frame the engine turns them into the touch list and mouse state the game reads, and routes
// presses to the interface widgets.
#include <deque>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin at the lower-left
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the text field care about.
enum class Key { None, Escape, Backspace, Enter, Space, Left, Right, Up, Down, Other };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, Text, FrameBreak };
  Type type = Type::PointerDown;
  int pointer = -1;  // -1: the mouse; 0 and up: a finger
  Vector2 position;
  float wheel = 0;
  Key key = Key::None;
  std::string text;
};

class InputState {
 public:
  // Raw events; consumed up to the next FrameBreak at the start of a frame.
  void Post(InputEvent e) { queue_.push_back(std::move(e)); }
  bool hasPending() const { return !queue_.empty(); }

  // Game-facing state of the current frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  Vector2 mousePosition() const { return mousePosition_; }
  bool GetKeyDown(Key k) const;
  bool touchSupported = false;  // true when the pointer events come from fingers

  // The events of this frame, in order (the event system routes them).
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
  // Takes this frame's events from the queue and updates the state above.
  void BeginFrame();

 private:
  std::deque<InputEvent> queue_;
  std::vector<InputEvent> frameEvents_;
  std::vector<Touch> touches_;
  std::vector<Key> keysDown_;
  bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
  Vector2 mousePosition_;
};

// The game's view of the input of the running engine.
struct Input {
  static const std::vector<Touch>& touches();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static bool GetKeyDown(Key key);
  static bool touchSupported();
};

}  // namespace engine
