/*
 * Builds an object graph from the leaves up, in the layout of .NET lists, dictionaries, enums and
 * classes. Adding an object returns an ObjectRef, which later calls take as a value, so a child
 * has to be added before the object that holds it. Class descriptions are interned, and list
 * shapes and empty arrays are cached by element type, so equal types share them. Finish sets the
 * root and moves the graph out, so it comes last.
 */
#include "platform/nrbf/graph_builder.hpp"

#include <stdexcept>

namespace platform::nrbf {
namespace {

// Null has no type name: it leaves the switch and reaches the throw.
std::string SystemTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "System.Boolean";
    case PrimitiveType::Byte: return "System.Byte";
    case PrimitiveType::Char: return "System.Char";
    case PrimitiveType::Decimal: return "System.Decimal";
    case PrimitiveType::Double: return "System.Double";
    case PrimitiveType::Int16: return "System.Int16";
    case PrimitiveType::Int32: return "System.Int32";
    case PrimitiveType::Int64: return "System.Int64";
    case PrimitiveType::SByte: return "System.SByte";
    case PrimitiveType::Single: return "System.Single";
    case PrimitiveType::TimeSpan: return "System.TimeSpan";
    case PrimitiveType::DateTime: return "System.DateTime";
    case PrimitiveType::UInt16: return "System.UInt16";
    case PrimitiveType::UInt32: return "System.UInt32";
    case PrimitiveType::UInt64: return "System.UInt64";
    case PrimitiveType::String: return "System.String";
    case PrimitiveType::Null: break;
  }
  throw std::invalid_argument("no system type for this primitive");
}

// The default value of an unused slot of a list's items array.
Value DefaultOf(const MemberType& element) {
  // Anything but a primitive is held by reference, so its empty slot is null.
  if (element.binary != BinaryType::Primitive) return std::monostate{};
  switch (element.primitive) {
    case PrimitiveType::Boolean: return false;
    case PrimitiveType::Int32: return int32_t{0};
    case PrimitiveType::Int64: return int64_t{0};
    case PrimitiveType::Single: return 0.0f;
    case PrimitiveType::Double: return 0.0;
    case PrimitiveType::Decimal: return Decimal{};
    case PrimitiveType::DateTime: return engine::DateTime{};
    // The other kinds have no alternative of their own in Value, so they become zero bits tagged
    // with the type, such as {Int16, 0}.
    default: return OtherPrimitive{element.primitive, 0};
  }
}

// The bucket count a dictionary reaches when its entries are added one by one.
int32_t GrownBucketCount(size_t count) {
  static constexpr int32_t Primes[] = {3,   7,   11,  17,  23,  29,  37,  47,  59,  71,  89,  107,
                                       131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919, 1103};
  auto primeAtLeast = [](int64_t min) {
    for (int32_t p : Primes)
      if (p >= min) return int64_t{p};
    // Above the table, odd numbers are tested by trial division. Growing from 919 asks for at
    // least 1838 and gets 1847.
    for (int64_t candidate = min | 1;; candidate += 2) {
      bool prime = true;
      for (int64_t d = 3; d * d <= candidate && prime; d += 2) prime = candidate % d != 0;
      if (prime) return candidate;
    }
  };
  // The size doubles and then rises to the next prime until the entries fit. Ten entries go 3, 7
  // (from 6), 17 (from 14) and stop at 17, while exactly seven stay at 7.
  int64_t size = 3;
  while (int64_t(count) > size) size = primeAtLeast(2 * size);
  return int32_t(size);
}

// Gives the declared type of a list's items array. Primitives, strings and plain objects have
// array kinds of their own; a class is declared as a class again, with "[]" after its name and the
// same library.
MemberType ArrayMemberTypeOf(const MemberType& element) {
  switch (element.binary) {
    case BinaryType::Primitive: return {BinaryType::PrimitiveArray, element.primitive, {}, {}};
    case BinaryType::String: return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
    case BinaryType::Object: return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
    case BinaryType::Class: return MemberType::Class(element.className + "[]", element.library);
    case BinaryType::SystemClass: return MemberType::SystemClass(element.className + "[]");
    default: throw std::invalid_argument("lists of arrays are not supported");
  }
}

}  // namespace

// Capacity starts at 4 and doubles, as when a .NET list is filled one item at a time: 4 items give
// 4, 5 give 8, and an empty list has 0.
size_t GraphBuilder::ListCapacity(size_t count) {
  if (count == 0) return 0;
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return capacity;
}

// The result serves both as a generic argument inside class names and as the key under which
// AddList finds shared empty arrays, so different element types need different names.
std::string GraphBuilder::QualifiedTypeName(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive: return SystemTypeName(type.primitive) + ", " + CoreLibrary;
    case BinaryType::String: return std::string("System.String, ") + CoreLibrary;
    case BinaryType::Object: return std::string("System.Object, ") + CoreLibrary;
    case BinaryType::Class: return type.className + ", " + type.library;
    case BinaryType::SystemClass: return type.className + ", " + CoreLibrary;
    default: throw std::invalid_argument("no qualified name for an array type");
  }
}

// The inner brackets enclose one type argument, because the qualified name itself contains commas.
std::string GraphBuilder::ListClassName(const MemberType& element) {
  return "System.Collections.Generic.List`1[[" + QualifiedTypeName(element) + "]]";
}

std::string GraphBuilder::DictionaryClassName(const MemberType& key, const MemberType& value) {
  return "System.Collections.Generic.Dictionary`2[[" + QualifiedTypeName(key) + "],[" + QualifiedTypeName(value) + "]]";
}

// Equal descriptions give the same pointer, so objects of one class share a single ClassInfo.
std::shared_ptr<const ClassInfo> GraphBuilder::Intern(const ClassInfo& info) {
  for (const auto& known : classes_)
    if (*known == info) return known;
  classes_.push_back(std::make_shared<const ClassInfo>(info));
  return classes_.back();
}

std::shared_ptr<const ClassInfo> GraphBuilder::Intern(std::shared_ptr<const ClassInfo> info) {
  // Pointers are compared first because that is cheap. Only a description not met before under
  // this pointer needs the comparison of names and types below.
  for (const auto& known : classes_)
    if (known == info) return known;
  for (const auto& known : classes_)
    if (*known == *info) return known;
  classes_.push_back(std::move(info));
  return classes_.back();
}

ObjectRef GraphBuilder::AddString(std::string_view text) { return Add(StringObject{graph_.texts.Keep(text)}); }

// Nothing is copied, so the characters must outlive the graph's use of them.
ObjectRef GraphBuilder::AddBorrowedString(std::string_view text) { return Add(StringObject{text}); }

// An absent text becomes null, while an empty one still becomes a string object.
Value GraphBuilder::String(const std::optional<std::string>& text) {
  if (!text) return std::monostate{};
  return AddString(*text);
}

ObjectRef GraphBuilder::AddClass(const ClassInfo& info, std::vector<Value> values, bool valueType) {
  // Values are matched to members by position alone, so all three lengths must agree.
  if (values.size() != info.memberNames.size() || info.memberNames.size() != info.memberTypes.size())
    throw std::invalid_argument("class values do not match its members");
  return Add(ClassObject{Intern(info), std::move(values), valueType});
}

ObjectRef GraphBuilder::AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> values, bool valueType) {
  if (values.size() != info->memberNames.size() || info->memberNames.size() != info->memberTypes.size())
    throw std::invalid_argument("class values do not match its members");
  return Add(ClassObject{Intern(std::move(info)), std::move(values), valueType});
}

// A caller with many values of one enum can keep this result and pass it to Enum, which spares
// rebuilding the description and lets Intern match it by pointer.
std::shared_ptr<const ClassInfo> GraphBuilder::EnumClass(const std::string& name, const std::string& library) {
  return std::make_shared<const ClassInfo>(
      ClassInfo{name, library, {"value__"}, {MemberType::Primitive(PrimitiveType::Int32)}});
}

Value GraphBuilder::Enum(const std::string& name, const std::string& library, int32_t value) {
  return Enum(EnumClass(name, library), value);
}

Value GraphBuilder::Enum(std::shared_ptr<const ClassInfo> enumeration, int32_t value) {
  // An enum value is an object with its number as the one member, marked as a value type so that
  // it is written inline.
  return AddClass(std::move(enumeration), {value}, true);
}

const GraphBuilder::ListShape& GraphBuilder::ListShapeOf(const MemberType& element) {
  // The whole member type is compared, and a match saves building the long class names again.
  for (const ListShape& known : listShapes_)
    if (*known.element == element) return known;
  auto info = std::make_shared<const ClassInfo>(ClassInfo{
      ListClassName(element),
      "",
      {"_items", "_size", "_version"},
      {ArrayMemberTypeOf(element), MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)}});
  return listShapes_.emplace_back(
      ListShape{std::make_shared<const MemberType>(element), QualifiedTypeName(element), std::move(info)});
}

ObjectRef GraphBuilder::AddList(const MemberType& element, std::vector<Value> items) {
  // Taken before the items are padded or moved, since their size afterwards is no longer the
  // number of items in the list.
  const int32_t size = int32_t(items.size());
  const ListShape& shape = ListShapeOf(element);
  ObjectRef array;
  if (items.empty()) {
    // Empty lists of one element type share a single zero-length array, though each list is still
    // an object of its own.
    bool shared = false;
    for (const auto& [name, ref] : emptyArrays_)
      if (name == shape.elementName) array = ref, shared = true;
    if (!shared) {
      array = Add(ArrayObject{shape.element, {}});
      emptyArrays_.emplace_back(shape.elementName, array);
    }
  } else {
    const size_t capacity = ListCapacity(items.size());
    size_t nullTail = 0;
    // Unused capacity must show in the array. Five ints are padded with three zeros to 8, whereas
    // five strings stay five items with a null tail of 3.
    if (element.binary == BinaryType::Primitive) items.resize(capacity, DefaultOf(element));
    else nullTail = capacity - items.size();
    array = Add(ArrayObject{shape.element, std::move(items), nullTail});
  }
  // The version counts the changes made to a list; a list filled by adding has made one per item.
  return AddClass(shape.info, {array, size, size});
}

ObjectRef GraphBuilder::AddDictionary(const MemberType& key, const MemberType& value,
                                      std::vector<std::pair<Value, Value>> entries) {
  const std::string keyName = QualifiedTypeName(key);
  const ClassInfo comparerInfo{"System.Collections.Generic.GenericEqualityComparer`1[[" + keyName + "]]", "", {}, {}};
  // The comparer has no members, and each dictionary gets its own.
  const ObjectRef comparer = AddClass(comparerInfo, {});
  const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
  const int32_t count = int32_t(entries.size());

  ClassInfo info{DictionaryClassName(key, value),
                 "",
                 {"Version", "Comparer", "HashSize"},
                 {int32, MemberType::SystemClass(comparerInfo.name), int32}};
  // An empty dictionary has no KeyValuePairs member and a HashSize of 0. Its class thus has three
  // members, and interning keeps it apart from the four-member class of the same name.
  if (entries.empty()) return AddClass(info, {count, comparer, int32_t{0}});

  const std::string pairName =
      "System.Collections.Generic.KeyValuePair`2[[" + keyName + "],[" + QualifiedTypeName(value) + "]]";
  const ClassInfo pairInfo{pairName, "", {"key", "value"}, {key, value}};
  std::vector<Value> pairs;
  pairs.reserve(entries.size());
  // Keys and values are moved out of the entries, and each pair is a value type, added before the
  // array that refers to it.
  for (auto& [k, v] : entries) pairs.push_back(AddClass(pairInfo, {std::move(k), std::move(v)}, true));
  const ObjectRef array =
      Add(ArrayObject{std::make_shared<const MemberType>(MemberType::SystemClass(pairName)), std::move(pairs)});
  // Name and type are added together, to match the fourth value passed to AddClass below.
  info.memberNames.push_back("KeyValuePairs");
  info.memberTypes.push_back(MemberType::SystemClass(pairName + "[]"));
  // The count also serves as the version, one change per entry added: ten entries give version 10
  // and hash size 17.
  return AddClass(info, {count, comparer, GrownBucketCount(entries.size()), array});
}

Graph GraphBuilder::Finish(ObjectRef root) {
  // References are indices, not pointers, so the root and those inside the objects still hold
  // after the move.
  graph_.root = root;
  return std::move(graph_);
}

}  // namespace platform::nrbf
