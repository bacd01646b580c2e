/*
 * Follows values of a finished graph to the objects they refer to and checks their shape before
 * handing them out. The accessors go through Target, which tells null, a reference and a plain
 * primitive apart; class, member and size checks come after it. Class, String, List and Dictionary
 * pass null on as nothing, while Root and Enum throw for it. Returned pointers and spans point
 * into the graph, which must stay alive and unchanged while they are used.
 */
#include "platform/nrbf/graph_view.hpp"

namespace platform::nrbf {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

const Object* GraphView::Target(const Value& value) const {
  if (std::holds_alternative<std::monostate>(value)) return nullptr;
  const auto* ref = std::get_if<ObjectRef>(&value);
  if (!ref) throw FormatError("a primitive where an object was expected");
  // The index is a position among the graph's objects, so with 5 objects 4 is the last one
  // allowed.
  if (ref->index >= graph_.objects.size()) throw FormatError("reference outside the graph");
  return &graph_.objects[ref->index];
}

const ClassObject& GraphView::Root(std::string_view className) const {
  const ClassObject* root = Class(graph_.root, className);
  if (!root) throw FormatError("no root object");
  return *root;
}

const ClassObject* GraphView::Class(const Value& value, std::string_view className) const {
  const Object* object = Target(value);
  if (!object) return nullptr;
  const auto* cls = std::get_if<ClassObject>(object);
  if (!cls || cls->info->name != className) throw FormatError("object of an unexpected class");
  return cls;
}

std::optional<std::string> GraphView::String(const Value& value) const {
  const Object* object = Target(value);
  if (!object) return std::nullopt;
  const auto text = TextOf(*object);
  if (!text) throw FormatError("not a string");
  return std::string(*text);
}

int32_t GraphView::Enum(const Value& value, std::string_view enumName) const {
  const ClassObject* cls = Class(value, enumName);
  // A null enumeration skips the lookup and ends in the same throw as a missing member.
  const Value* number = cls ? cls->Member("value__") : nullptr;
  if (!number) throw FormatError("not an enumeration value");
  return Primitive<int32_t>(*number);
}

std::optional<std::span<const Value>> GraphView::List(const Value& value) const {
  const Object* object = Target(value);
  if (!object) return std::nullopt;
  const auto* cls = std::get_if<ClassObject>(object);
  // The prefix ends where the type arguments begin, so a list of any element type matches;
  // checking the elements is left to the caller.
  if (!cls || !StartsWith(cls->info->name, "System.Collections.Generic.List`1[[")) throw FormatError("not a list");
  const Value* items = cls->Member("_items");
  const Value* size = cls->Member("_size");
  if (!items || !size) throw FormatError("not a list");
  const int32_t count = Primitive<int32_t>(*size);
  const Object* target = Target(*items);
  const auto* array = target ? std::get_if<ArrayObject>(target) : nullptr;
  // The items array may be null only when the size is 0. With 4 items and size 3 the last item is
  // spare room and is left out; size 5 or -1 throws.
  if (count == 0 && !target) return std::span<const Value>{};
  if (!array || count < 0 || size_t(count) > array->items.size()) throw FormatError("list size beyond its items");
  return std::span<const Value>(array->items).first(size_t(count));
}

std::optional<std::vector<std::pair<Value, Value>>> GraphView::Dictionary(const Value& value) const {
  const Object* object = Target(value);
  if (!object) return std::nullopt;
  const auto* cls = std::get_if<ClassObject>(object);
  if (!cls || !StartsWith(cls->info->name, "System.Collections.Generic.Dictionary`2[["))
    throw FormatError("not a dictionary");
  std::vector<std::pair<Value, Value>> entries;
  const Value* pairs = cls->Member("KeyValuePairs");
  const Object* target = pairs ? Target(*pairs) : nullptr;
  if (!target) return entries;  // a dictionary never filled has no pairs
  const auto* array = std::get_if<ArrayObject>(target);
  if (!array) throw FormatError("dictionary pairs are not an array");
  entries.reserve(array->items.size());
  // Each entry is accepted by its two members, not by its class name, and a null entry throws.
  // Repeated keys stay separate entries.
  for (const Value& item : array->items) {
    const Object* pairObject = Target(item);
    const auto* pair = pairObject ? std::get_if<ClassObject>(pairObject) : nullptr;
    const Value* key = pair ? pair->Member("key") : nullptr;
    const Value* val = pair ? pair->Member("value") : nullptr;
    if (!key || !val) throw FormatError("not a dictionary entry");
    entries.emplace_back(*key, *val);
  }
  return entries;
}

}  // namespace platform::nrbf
