#pragma once
// Typed, checked access to a graph that the reader produced, for mapping it onto application
// records: every mismatch (a wrong primitive type, a reference to the wrong kind of object, a list
// or dictionary not in the system layout) throws FormatError.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/graph.hpp"

namespace platform::nrbf {

class GraphView {
 public:
  explicit GraphView(const Graph& graph) : graph_(graph) {}

  // The root, which must be an object of the named class.
  const ClassObject& Root(std::string_view className) const;
  // Nothing for null; else the object, which must be of the named class. Classes are matched by
  // their name alone, whatever library the stream names, so files from any writer load.
  const ClassObject* Class(const Value& value, std::string_view className) const;
  std::optional<std::string> String(const Value& value) const;
  // The Int32 "value__" of an enumeration value of the named enumeration.
  int32_t Enum(const Value& value, std::string_view enumName) const;
  // The items of a generic list (the first _size of its items array); nothing for null.
  std::optional<std::span<const Value>> List(const Value& value) const;
  // The entries of a generic dictionary in stored order; nothing for null.
  std::optional<std::vector<std::pair<Value, Value>>> Dictionary(const Value& value) const;

  template <class T>
  static T Primitive(const Value& value) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    throw FormatError("member of an unexpected type");
  }

 private:
  const Object* Target(const Value& value) const;  // nullptr for null

  const Graph& graph_;
};

}  // namespace platform::nrbf
