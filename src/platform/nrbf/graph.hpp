#pragma once
// The object graph of an MS-NRBF stream, independent of any application's classes: class objects
// with their member names and member types, strings and single-dimension arrays. The writer turns a
// graph into bytes and the reader turns bytes into a graph; the application maps its records onto it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/time.hpp"
#include "platform/nrbf/decimal.hpp"
#include "platform/nrbf/text_store.hpp"

namespace platform::nrbf {

// Every violation of the format, or of the reader's limits, while reading.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class BinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10,
  Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17, String = 18,
};

// The type of a member or of an array's elements as the class records declare it.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
  std::string className;                          // for SystemClass and Class
  std::string library;                            // for Class: the library's full name

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
  static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}}; }
  static MemberType Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
  }
  friend bool operator==(const MemberType&, const MemberType&) = default;
};

// A class as its records describe it. An empty library means a system class.
struct ClassInfo {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
  friend bool operator==(const ClassInfo&, const ClassInfo&) = default;
};

struct ObjectRef {
  uint32_t index = 0;  // into Graph::objects
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// The primitive kinds no save member uses, kept as raw bits (Char as its code point, TimeSpan as ticks).
struct OtherPrimitive {
  PrimitiveType type = PrimitiveType::Byte;
  uint64_t bits = 0;
  friend bool operator==(const OtherPrimitive&, const OtherPrimitive&) = default;
};

// A member value or array element: null, a primitive, or a reference to another object of the graph.
using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, Decimal, engine::DateTime,
                           OtherPrimitive, ObjectRef>;

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;  // one per member, in member order
  bool valueType = false;     // written inline where it is used, as value types are

  // The value of the named member, or nullptr when the class has no such member.
  const Value* Member(std::string_view name) const;
};

// A text the graph refers to without owning it: the reader and the builder keep the characters in
// the graph's text store, and a graph built to be written at once may refer to records that outlive it.
struct StringObject {
  std::string_view text;
};

// The element type is shared: arrays of one type are common, and the objects stay small.
struct ArrayObject {
  std::shared_ptr<const MemberType> element;
  std::vector<Value> items;
  // Nulls that follow the items in an array of references without being stored: a builder's list
  // leaves its unused capacity so. The reader stores every element.
  size_t nullTail = 0;
};

using Object = std::variant<ClassObject, StringObject, ArrayObject>;

// The text of a string object; nothing for any other object.
inline std::optional<std::string_view> TextOf(const Object& object) {
  if (const auto* text = std::get_if<StringObject>(&object)) return text->text;
  return std::nullopt;
}

struct Graph {
  std::vector<Object> objects;
  ObjectRef root;
  TextStore texts;  // the characters of the string objects the graph owns
};

// Room for `more` objects beyond those the graph has, growing as adding one by one would (so that
// asking often stays cheap).
inline void ReserveObjects(Graph& graph, size_t more) {
  const size_t needed = graph.objects.size() + more;
  if (needed > graph.objects.capacity()) graph.objects.reserve(std::max(needed, 2 * graph.objects.capacity()));
}

}  // namespace platform::nrbf
