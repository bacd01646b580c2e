#include <algorithm>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <vector>

#include "data/save/save_file.hpp"
#include "data/save/save_types.hpp"
#include "platform/nrbf/graph_view.hpp"
#include "platform/nrbf/reader.hpp"

namespace game {
namespace {

using namespace platform::nrbf;
using namespace save_types;

// Fills records from the graph by member name. Members the stream lacks keep their blank value;
// members it has must have the type the game gives them, else the save is unreadable.
class SaveDecoder {
 public:
  // A stream may refer to one long text or list from many places; each use becomes a copy in the
  // record, so the copies together are bounded, far above any real save.
  static constexpr size_t MaxRecordBytes = size_t(64) << 20;

  explicit SaveDecoder(const Graph& graph) : view_(graph) {}

  SaveData Root() {
    SaveData save = SaveData::Blank();
    Record(view_.Root(SaveSchema<SaveData>::className), save);
    return save;
  }

 private:
  template <class R>
  void Record(const ClassObject& object, R& record) {
    const std::vector<size_t>& at = Layout<R>(*object.info);
    size_t k = 0;
    auto member = [&](const char*, auto& field) {
      const size_t i = at[k++];
      if (i < object.values.size()) Decode(object.values[i], field);
    };
    SaveSchema<R>::Members(record, member);
  }

  // Where each schema member of R sits in objects of this class (the first member of its name, or
  // past the end when the class lacks it), worked out once per class the stream describes.
  template <class R>
  const std::vector<size_t>& Layout(const ClassInfo& info) {
    // Not a structured binding: the lambda below captures the iterator, and not every compiler
    // of the fuzz build lets a lambda capture a binding.
    const auto emplaced = layouts_.try_emplace(&info);
    const auto known = emplaced.first;
    if (emplaced.second) {
      R probe = Blank<R>();
      const std::vector<std::string>& names = info.memberNames;
      // Files list the members in schema order; while they do, each is where the schema has it
      // (and is the first of its name, as schema names differ).
      bool inOrder = true;
      auto locate = [&](const char* name, auto&) {
        const size_t k = known->second.size();
        inOrder = inOrder && k < names.size() && names[k] == name;
        const auto found = inOrder ? names.begin() + std::ptrdiff_t(k) : std::find(names.begin(), names.end(), name);
        known->second.push_back(found == names.end() ? SIZE_MAX : size_t(found - names.begin()));
      };
      SaveSchema<R>::Members(probe, locate);
    }
    return known->second;
  }

  template <class T>
  void Decode(const Value& value, T& out) {
    if constexpr (IsPrimitive<T>) {
      out = GraphView::Primitive<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      auto text = view_.String(value);
      if (!text) throw FormatError("null where a text is needed");
      Charge(text->size());
      out = std::move(*text);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
      out = view_.String(value);
      if (out) Charge(out->size());
    } else if constexpr (IsOptional<T>) {
      if (std::holds_alternative<std::monostate>(value)) return out.reset();
      auto inner = Blank<typename T::value_type>();
      Decode(value, inner);
      out = std::move(inner);
    } else if constexpr (IsList<T>) {
      out.clear();
      auto items = view_.List(value);
      if (!items) return;
      Charge(items->size() * sizeof(typename T::value_type));
      out.reserve(items->size());
      for (const Value& item : *items) {
        if (std::holds_alternative<std::monostate>(item)) continue;  // the game never stores null elements
        auto element = Blank<typename T::value_type>();
        Decode(item, element);
        out.push_back(std::move(element));
      }
    } else if constexpr (IsMap<T>) {
      out.clear();
      auto entries = view_.Dictionary(value);
      if (!entries) return;
      for (const auto& [key, mapped] : *entries) {
        typename T::key_type k;
        typename T::mapped_type v;
        Decode(key, k);
        Decode(mapped, v);
        if (!out.emplace(std::move(k), v).second) throw FormatError("a dictionary key stored twice");
      }
    } else if constexpr (std::is_enum_v<T>) {
      out = T(view_.Enum(value, SaveSchema<T>::className));
    } else {
      out = Blank<T>();
      if (const ClassObject* object = view_.Class(value, SaveSchema<T>::className)) Record(*object, out);
    }
  }

  void Charge(size_t bytes) {
    if (bytes > MaxRecordBytes - used_) throw FormatError("record too large");
    used_ += bytes;
  }

  GraphView view_;
  size_t used_ = 0;
  std::unordered_map<const ClassInfo*, std::vector<size_t>> layouts_;
};

}  // namespace

std::optional<SaveData> DecodeSave(std::span<const uint8_t> bytes, std::string* why) {
  try {
    const Graph graph = ReadGraph(bytes, {}, Texts::InStream);  // the bytes outlive the graph
    return SaveDecoder(graph).Root();
  } catch (const std::exception& e) {
    // Format errors, and allocation failures the limits did not foresee: the save is unreadable.
    if (why) *why = e.what();
    return std::nullopt;
  }
}

}  // namespace game
