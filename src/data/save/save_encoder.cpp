/*
 * Turns a SaveData into the bytes of the save file. SaveEncoder walks each record through
 * SaveSchema's Members and recurses through Encode, so the parts of a record enter the graph
 * builder before the record itself. Class descriptions come from the same Members walk, which
 * keeps names and values aligned. Texts are only borrowed from the save, so it has to stay
 * unchanged until WriteGraph has returned.
 */
#include <memory>
#include <utility>

#include "data/save/save_file.hpp"
#include "data/save/save_types.hpp"
#include "platform/nrbf/graph_builder.hpp"
#include "platform/nrbf/writer.hpp"

namespace game {
namespace {

using namespace platform::nrbf;
using namespace save_types;

// Picks the declared stream type at compile time, recursing into element types for lists and
// dictionaries. An optional is declared as its inner type, since null is a matter of the value. A
// type that falls through to the last branch needs a SaveSchema, or the build fails.
template <class T>
MemberType TypeOf() {
  if constexpr (std::is_same_v<T, bool>) return MemberType::Primitive(PrimitiveType::Boolean);
  else if constexpr (std::is_same_v<T, int32_t>) return MemberType::Primitive(PrimitiveType::Int32);
  else if constexpr (std::is_same_v<T, int64_t>) return MemberType::Primitive(PrimitiveType::Int64);
  else if constexpr (std::is_same_v<T, float>) return MemberType::Primitive(PrimitiveType::Single);
  else if constexpr (std::is_same_v<T, double>) return MemberType::Primitive(PrimitiveType::Double);
  else if constexpr (std::is_same_v<T, Decimal>) return MemberType::Primitive(PrimitiveType::Decimal);
  else if constexpr (std::is_same_v<T, engine::DateTime>) return MemberType::Primitive(PrimitiveType::DateTime);
  else if constexpr (std::is_same_v<T, std::string>) return MemberType::String();
  else if constexpr (IsOptional<T>) return TypeOf<typename T::value_type>();
  else if constexpr (IsList<T>) return MemberType::SystemClass(GraphBuilder::ListClassName(TypeOf<typename T::value_type>()));
  else if constexpr (IsMap<T>)
    return MemberType::SystemClass(
        GraphBuilder::DictionaryClassName(TypeOf<typename T::key_type>(), TypeOf<typename T::mapped_type>()));
  else return MemberType::Class(SaveSchema<T>::className, SaveLibraryName);  // a record or an enumeration
}

// The member type of T, built once: the names of list and dictionary classes are long.
template <class T>
const MemberType& TypeOnce() {
  static const MemberType type = TypeOf<T>();
  return type;
}

// The class description of a record, from its schema, built once and shared by every save written.
template <class R>
std::shared_ptr<const ClassInfo> RecordClass() {
  static const std::shared_ptr<const ClassInfo> info = [] {
    ClassInfo described{SaveSchema<R>::className, SaveLibraryName, {}, {}};
    // The probe only gives Members something to visit: the lambda uses each field's type, not its
    // value.
    const R probe = Blank<R>();
    auto member = [&](const char* name, const auto& field) {
      described.memberNames.emplace_back(name);
      described.memberTypes.push_back(TypeOf<std::decay_t<decltype(field)>>());
    };
    SaveSchema<R>::Members(probe, member);
    return std::make_shared<const ClassInfo>(std::move(described));
  }();
  return info;
}

template <class E>
std::shared_ptr<const ClassInfo> EnumClass() {
  static const std::shared_ptr<const ClassInfo> info = GraphBuilder::EnumClass(SaveSchema<E>::className, SaveLibraryName);
  return info;
}

class SaveEncoder {
 public:
  // Values are collected in schema order and match the names in RecordClass by position alone;
  // nothing here compares names.
  template <class R>
  ObjectRef Record(const R& record) {
    std::shared_ptr<const ClassInfo> info = RecordClass<R>();
    std::vector<Value> values;
    values.reserve(info->memberNames.size());
    auto member = [&](const char*, const auto& field) { values.push_back(Encode(field)); };
    SaveSchema<R>::Members(record, member);
    return builder_.AddClass(std::move(info), std::move(values));
  }

  Graph Finish(ObjectRef root) { return builder_.Finish(root); }

 private:
  template <class T>
  Value Encode(const T& field) {
    if constexpr (IsPrimitive<T>) {
      return field;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return builder_.AddBorrowedString(field);  // the record outlives the graph, written at once
    } else if constexpr (IsOptional<T>) {
      // Null and an empty list stay distinct: an optional list that is present but empty is still
      // written as a list.
      if (!field) return std::monostate{};
      return Encode(*field);
    } else if constexpr (IsList<T>) {
      std::vector<Value> items;
      // A list of primitives is stored up to its capacity; one of references only up to its size.
      items.reserve(IsPrimitive<typename T::value_type> ? GraphBuilder::ListCapacity(field.size()) : field.size());
      if constexpr (!IsPrimitive<typename T::value_type>) builder_.Reserve(field.size() + 2);  // items, array, list
      for (const auto& item : field) items.push_back(Encode(item));
      return builder_.AddList(TypeOnce<typename T::value_type>(), std::move(items));
    } else if constexpr (IsMap<T>) {
      std::vector<std::pair<Value, Value>> entries;
      // std::map iterates in key order, so equal maps hand over their entries in the same order.
      for (const auto& [key, value] : field) entries.emplace_back(Encode(key), Encode(value));
      return builder_.AddDictionary(TypeOnce<typename T::key_type>(), TypeOnce<typename T::mapped_type>(),
                                    std::move(entries));
    } else if constexpr (std::is_enum_v<T>) {
      // Enumerations travel as their int32 number, under the class name from their schema.
      return builder_.Enum(EnumClass<T>(), int32_t(field));
    } else {
      return Record(field);
    }
  }

  GraphBuilder builder_;
};

}  // namespace

std::vector<uint8_t> SerializeSave(const SaveData& save) {
  SaveEncoder encoder;
  // The root is added last, after all it holds; both calls run while the caller's save is alive,
  // as the borrowed texts require.
  const ObjectRef root = encoder.Record(save);
  return WriteGraph(encoder.Finish(root));
}

}  // namespace game
