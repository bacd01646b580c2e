#pragma once
// Builds an object graph for the writer, with the system layouts of the platform's generic list and
// string- or primitive-keyed dictionary, and enumeration values as the platform writes them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/graph.hpp"

namespace platform::nrbf {

// The full name of the platform's core library, which holds the system classes.
inline constexpr const char* CoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

class GraphBuilder {
 public:
  ObjectRef AddString(std::string_view text);
  // A string object that refers to the text without a copy: the text must outlive the graph.
  ObjectRef AddBorrowedString(std::string_view text);
  // Null for nothing, else a new string object.
  Value String(const std::optional<std::string>& text);

  // Classes with the same description share one record of member names and types in the stream.
  ObjectRef AddClass(const ClassInfo& info, std::vector<Value> values, bool valueType = false);
  // The same for a description built once and kept by the caller, which spares building and
  // comparing it for every object.
  ObjectRef AddClass(std::shared_ptr<const ClassInfo> info, std::vector<Value> values, bool valueType = false);
  // An enumeration value: an inline object of the enumeration's class with one Int32 member "value__".
  Value Enum(const std::string& name, const std::string& library, int32_t value);
  Value Enum(std::shared_ptr<const ClassInfo> enumeration, int32_t value);
  static std::shared_ptr<const ClassInfo> EnumClass(const std::string& name, const std::string& library);

  // A generic list of elements of one type (a primitive, String, or a Class): the items array holds
  // the list's capacity as the platform grows it (unused references as the array's null tail), and
  // empty lists of one element type share one empty array, as the platform's own lists do.
  ObjectRef AddList(const MemberType& element, std::vector<Value> items);
  // A generic dictionary whose keys and values are primitives or strings, with the default comparer.
  ObjectRef AddDictionary(const MemberType& key, const MemberType& value,
                          std::vector<std::pair<Value, Value>> entries);

  // Room for this many more objects, when a caller is about to add them.
  void Reserve(size_t objects) { ReserveObjects(graph_, objects); }

  Graph Finish(ObjectRef root);

  // The length of a list's items array: the capacity a list reaches when its elements are added
  // one by one (4, then doubling). Callers that gather items can reserve it.
  static size_t ListCapacity(size_t count);

  // The platform's assembly-qualified type name of a member type ("System.Int32, mscorlib, ...").
  static std::string QualifiedTypeName(const MemberType& type);
  static std::string ListClassName(const MemberType& element);
  static std::string DictionaryClassName(const MemberType& key, const MemberType& value);

 private:
  // A list's class and the name its empty array is shared under, per element type.
  struct ListShape {
    std::shared_ptr<const MemberType> element;
    std::string elementName;
    std::shared_ptr<const ClassInfo> info;
  };

  // Made in place in the graph: objects are many, and each move of one costs.
  template <class Alternative>
  ObjectRef Add(Alternative&& object) {
    graph_.objects.emplace_back(std::forward<Alternative>(object));
    return ObjectRef{uint32_t(graph_.objects.size() - 1)};
  }
  std::shared_ptr<const ClassInfo> Intern(const ClassInfo& info);
  std::shared_ptr<const ClassInfo> Intern(std::shared_ptr<const ClassInfo> info);
  const ListShape& ListShapeOf(const MemberType& element);

  Graph graph_;
  std::vector<std::shared_ptr<const ClassInfo>> classes_;
  std::vector<ListShape> listShapes_;
  std::vector<std::pair<std::string, ObjectRef>> emptyArrays_;  // by element type name
};

}  // namespace platform::nrbf
