#pragma once
// Event listeners that remove themselves. A component holds an EventListeners as a member, fills it
// in OnEnabled, and never removes a listener by hand: the set empties itself each time the component
// is disabled (right after its OnDisabled, also the one before destruction) and when it is destroyed.
//
//   class GameManager : public engine::Component {
//     ...
//     EventListeners listeners_{*this};
//   };
//
//   void GameManager::OnEnabled() {
//     listeners_.Listen<&GameManager::OnDataLoaded>(EventManagerEnum::DATA_LOADED, this);
//     listeners_.Listen<&GameManager::OnNewEnemy, bool>(EventManagerEnum::NEW_ENEMY, this);
//   }
//
// The short form names the method and then exactly the type arguments EventBroker::RegisterEvent
// takes for that form; the listener's values are the method's parameters. The long form takes any
// listener, as RegisterEvent does (a free function, say):
//
//   listeners_.Listen<bool>(EventManagerEnum::AXE_NOT_GOOD, EventBroker::EventCallback<bool>::Of<&OnAxe>());
//
// A plain object that listens from construction to destruction holds one made without an owner.
#include <functional>
#include <type_traits>
#include <vector>

#include "core/event_broker.hpp"
#include "core/event_manager_enum.hpp"
#include "engine/object.hpp"

namespace game {

namespace event_listeners_detail {

// The listener type whose values are a method's parameters.
template <class M>
struct CallbackFor;
template <class C, class R, class... P>
struct CallbackFor<R (C::*)(P...)> {
  using type = EventBroker::EventCallback<std::decay_t<P>...>;
};
template <class C, class R, class... P>
struct CallbackFor<R (C::*)(P...) const> : CallbackFor<R (C::*)(P...)> {};

}  // namespace event_listeners_detail

class EventListeners {
 public:
  // Emptied after every OnDisabled of `owner`, of which this must be a member.
  explicit EventListeners(engine::Component& owner);
  // Emptied by RemoveAll and on destruction only.
  EventListeners() = default;
  ~EventListeners();

  // The owner's hook refers to this very set.
  EventListeners(const EventListeners&) = delete;
  EventListeners& operator=(const EventListeners&) = delete;

  // Registers at once, under the same forms and type arguments as EventBroker::RegisterEvent.
  template <class KeyType = EventBroker::NoArgument, class... Written, class... Args>
  void Listen(EventManagerEnum eventName, EventBroker::EventCallback<Args...> listener) {
    EventBroker::RegisterEvent<KeyType, Written...>(eventName, listener);
    removals_.push_back(
        [eventName, listener] { EventBroker::UnregisterEvent<KeyType, Written...>(eventName, listener); });
  }

  // Listen(id, EventCallback<...>::Of<Method>(target)), the values read off the method.
  template <auto Method, class KeyType = EventBroker::NoArgument, class... Written, class Target>
  void Listen(EventManagerEnum eventName, Target* target) {
    using Callback = typename event_listeners_detail::CallbackFor<decltype(Method)>::type;
    Listen<KeyType, Written...>(eventName, Callback::template Of<Method>(target));
  }

  // Removes every listener registered through this set.
  void RemoveAll();

 private:
  std::vector<std::function<void()>> removals_;
};

}  // namespace game
