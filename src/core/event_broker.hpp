#pragma once
// The game's publish/subscribe hub. Components listen through an EventListeners member
// (core/event_listeners.hpp), filled when they are enabled and emptied when they are disabled; a
// fire calls every listener filed under its key, at once, in registration order.
//
// A key is (event id, first type argument or none). The listener's own signature is filed with the
// key as well, so a fire can only ever reach listeners of exactly its payload; a listener whose form
// does not fit is simply never called.
//
// Listeners are compared by (target object, operation), so a listener is removed by passing a
// fresh one for the same object and method:
//
//   EventBroker::RegisterEvent(EventManagerEnum::DATA_LOADED,
//                              EventBroker::EventCallback<>::Of<&GameManager::OnDataLoaded>(this));
//   EventBroker::RegisterEvent<bool>(EventManagerEnum::NEW_ENEMY,
//                                    EventBroker::EventCallback<bool>::Of<&UISideButtons::OnNewEnemy>(this));
//   EventBroker::ExecuteEvent<bool>(EventManagerEnum::NEW_ENEMY, false);
//
// A listener whose target is an engine object (a component) also watches the object: should the
// component be destroyed without removing its listener, the hub skips it and logs it instead of
// calling into freed memory.
//
// Typed fires take their type arguments explicitly: the payload is never deduced from the values,
// so ExecuteEvent<int, int>(...) cannot silently become another key.
#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/event_manager_enum.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"

namespace game {

namespace event_broker_detail {

template <class M>
struct MemberClass;
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...)> {
  using type = C;
};
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...) const> {
  using type = C;
};

// One distinct object per operation: its address names the operation. A variable (not a function)
// so that identical code folding at link time cannot merge two operations into one identity.
template <auto Operation>
inline char OperationTag = 0;

}  // namespace event_broker_detail

class EventBroker {
 public:
  // The argument type of the untyped forms.
  struct NoArgument {};

  // A listener: one operation bound to one target object, with no result. EventCallback<> takes no
  // argument; EventCallback<T>, <T, T1> and <T, T1, T2> take one, two or three values.
  template <class... Args>
  class EventCallback {
    static_assert(sizeof...(Args) <= 3, "a listener takes at most three values");
    static_assert((!std::is_reference_v<Args> && ...), "payload values are passed by value");

   public:
    // A member function of `target`.
    template <auto Method, class Target>
    static EventCallback Of(Target* target) {
      static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Of<&Class::Method>(object)");
      using Class = typename event_broker_detail::MemberClass<decltype(Method)>::type;
      static_assert(std::is_invocable_v<decltype(Method), Class&, const Args&...>,
                    "the method does not accept this listener's values");
      Class* object = target;  // the identity is the object as the method's class sees it
      if (!object) throw std::invalid_argument("an event listener needs a target object");
      EventCallback callback(object, &event_broker_detail::OperationTag<Method>,
                             [](void* o, const Args&... args) { (static_cast<Class*>(o)->*Method)(args...); });
      if constexpr (std::is_base_of_v<engine::Object, Class>) {
        callback.anchor_ = static_cast<const engine::Object*>(object)->anchor();
        callback.watched_ = true;
      }
      return callback;
    }

    // A free or static function; its identity is the function alone.
    template <auto Function>
    static EventCallback Of() {
      static_assert(std::is_invocable_v<decltype(Function), const Args&...>,
                    "the function does not accept this listener's values");
      return EventCallback(nullptr, &event_broker_detail::OperationTag<Function>,
                           [](void*, const Args&... args) { Function(args...); });
    }

    void operator()(const Args&... args) const { invoke_(target_, args...); }
    const void* target() const { return target_; }
    // The target was an engine object that has been destroyed.
    bool targetGone() const { return watched_ && anchor_.expired(); }

    friend bool operator==(const EventCallback& a, const EventCallback& b) {
      return a.target_ == b.target_ && a.operation_ == b.operation_;
    }

   private:
    using Invoker = void (*)(void*, const Args&...);
    EventCallback(void* target, const void* operation, Invoker invoke)
        : target_(target), operation_(operation), invoke_(invoke) {}

    void* target_;
    const void* operation_;
    Invoker invoke_;
    std::weak_ptr<void> anchor_;
    bool watched_ = false;
  };

  // --- register and remove ---
  // Every form: RegisterEvent(id, EventCallback<>), RegisterEvent<T>(id, EventCallback<T>),
  // RegisterEvent<T, T1>(id, EventCallback<T, T1>), RegisterEvent<T, T1, T2>(id, EventCallback<T, T1, T2>),
  // and the typed keys RegisterEvent<T>(id, EventCallback<>) and RegisterEvent<T, T1>(id, EventCallback<T1>).
  // A listener equal to one already filed under the key is not added again.
  // The type arguments name the form (KeyType and then the rest, as written at the call); the
  // listener's own values are deduced from the listener and checked against them.
  template <class KeyType = NoArgument, class... Written, class... Args>
  static void RegisterEvent(EventManagerEnum eventName, EventCallback<Args...> listener) {
    static_assert(IsListenerForm<KeyType, std::tuple<Written...>, std::tuple<Args...>>(),
                  "no hub form files this listener under these type arguments");
    auto& list = FindOrCreate<KeyType, Args...>(eventName);
    list.Purge();  // a dead entry must not pass for the new object at its address
    auto& entries = list.entries;
    for (const auto& e : entries)
      if (e->callback == listener) return;
    entries.push_back(std::make_shared<Entry<Args...>>(Entry<Args...>{listener}));
  }

  // Removes the first listener equal to `listener`; creates no list and keeps an emptied one.
  template <class KeyType = NoArgument, class... Written, class... Args>
  static void UnregisterEvent(EventManagerEnum eventName, EventCallback<Args...> listener) {
    static_assert(IsListenerForm<KeyType, std::tuple<Written...>, std::tuple<Args...>>(),
                  "no hub form files this listener under these type arguments");
    auto* list = Find<KeyType, Args...>(eventName);
    if (!list) return;
    list->Purge();
    auto& entries = list->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if ((*it)->callback == listener) {
        (*it)->alive = false;  // a fire under way skips it
        entries.erase(it);
        return;
      }
    }
  }

  // --- fire ---
  // The fire works over the listeners registered when it began, in their order, and skips any that
  // is removed meanwhile; a listener added meanwhile is first called by the next fire. A failure
  // thrown by a listener ends the fire and reaches the caller.
  static void ExecuteEvent(EventManagerEnum eventName) { Fire<NoArgument>(eventName); }
  template <class T>
  static void ExecuteEvent(EventManagerEnum eventName) {
    Fire<T>(eventName);
  }
  template <class T>
  static void ExecuteEvent(EventManagerEnum eventName, std::type_identity_t<T> data) {
    Fire<T, T>(eventName, data);
  }
  template <class T, class T1>
  static void ExecuteEvent(EventManagerEnum eventName, std::type_identity_t<T1> arg) {
    Fire<T, T1>(eventName, arg);
  }
  template <class T, class T1>
  static void ExecuteEvent(EventManagerEnum eventName, std::type_identity_t<T> data, std::type_identity_t<T1> arg) {
    Fire<T, T, T1>(eventName, data, arg);
  }
  template <class T, class T1, class T2>
  static void ExecuteEvent(EventManagerEnum eventName, std::type_identity_t<T> data, std::type_identity_t<T1> arg,
                           std::type_identity_t<T2> arg1) {
    Fire<T, T, T1, T2>(eventName, data, arg, arg1);
  }

  // How many listeners are filed under the id, over all its keys (for checks that components
  // removed what they registered).
  static size_t ListenerCount(EventManagerEnum eventName);

  // Tests only: forgets every list, so that one test's listeners cannot reach the next test.
  static void ResetForTests();

 private:
  template <class... Args>
  struct Entry {
    EventCallback<Args...> callback;
    bool alive = true;
    bool live() const { return alive && !callback.targetGone(); }
  };

  struct ListBase {
    virtual ~ListBase() = default;
    virtual size_t size() const = 0;
    virtual void Kill() = 0;
  };

  template <class... Args>
  struct List final : ListBase {
    std::vector<std::shared_ptr<Entry<Args...>>> entries;
    size_t size() const override {
      size_t n = 0;
      for (const auto& e : entries) n += e->live() ? 1 : 0;
      return n;
    }
    // Drops the entries of destroyed targets that were never removed.
    void Purge() {
      std::erase_if(entries, [](const auto& e) {
        if (e->live()) return false;
        e->alive = false;
        return true;
      });
    }
    void Kill() override {
      for (auto& e : entries) e->alive = false;
    }
  };

  struct Key {
    EventManagerEnum id;
    std::type_index argument;
    std::type_index signature;
    friend bool operator<(const Key& a, const Key& b) {
      return std::tie(a.id, a.argument, a.signature) < std::tie(b.id, b.argument, b.signature);
    }
  };

  using Registry = std::map<Key, std::unique_ptr<ListBase>>;
  static Registry& registry();

  // The six forms: <>(EventCallback<>), <T>(EventCallback<T>), <T, T1>(EventCallback<T, T1>),
  // <T, T1, T2>(EventCallback<T, T1, T2>), <T>(EventCallback<>) and <T, T1>(EventCallback<T1>).
  template <class KeyType, class Written, class Values>
  static constexpr bool IsListenerForm() {
    constexpr size_t written = std::tuple_size_v<Written>;
    if constexpr (std::is_same_v<KeyType, NoArgument>)
      return written == 0 && std::tuple_size_v<Values> == 0;
    else if constexpr (std::is_same_v<Values, decltype(std::tuple_cat(std::declval<std::tuple<KeyType>>(),
                                                                        std::declval<Written>()))>)
      return true;
    else if constexpr (written == 0)
      return std::tuple_size_v<Values> == 0;
    else
      return written == 1 && std::is_same_v<Values, Written>;
  }

  template <class KeyType, class... Args>
  static Key MakeKey(EventManagerEnum id) {
    return Key{id, std::type_index(typeid(KeyType)), std::type_index(typeid(EventCallback<Args...>))};
  }

  // The signature is part of the key, so the list found is always of this type.
  template <class KeyType, class... Args>
  static List<Args...>* Find(EventManagerEnum id) {
    auto& r = registry();
    auto it = r.find(MakeKey<KeyType, Args...>(id));
    return it == r.end() ? nullptr : static_cast<List<Args...>*>(it->second.get());
  }

  template <class KeyType, class... Args>
  static List<Args...>& FindOrCreate(EventManagerEnum id) {
    auto& slot = registry()[MakeKey<KeyType, Args...>(id)];
    if (!slot) slot = std::make_unique<List<Args...>>();
    return static_cast<List<Args...>&>(*slot);
  }

  template <class KeyType, class... Args>
  static void Fire(EventManagerEnum id, const Args&... args) {
    auto* list = Find<KeyType, Args...>(id);
    if (!list) return;
    const auto snapshot = list->entries;  // shares the entries, so a removal meanwhile shows as !alive
    for (const auto& entry : snapshot) {
      if (!entry->alive) continue;
      if (entry->callback.targetGone()) {
        entry->alive = false;  // reported once; dropped from the list at the next change of it
        engine::Debug::LogWarning("event " + std::to_string(int(id)) +
                                  ": skipped a listener whose object was destroyed without removing it");
        continue;
      }
      entry->callback(args...);
    }
  }
};

}  // namespace game
