#include <exception>

#include "data/save/save_file.hpp"
#include "data/save/save_types.hpp"
#include "platform/nrbf/graph_view.hpp"
#include "platform/nrbf/reader.hpp"

namespace data {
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
    auto member = [&](const char* name, auto& field) {
      if (const Value* value = object.Member(name)) Decode(*value, field);
    };
    SaveSchema<R>::Members(record, member);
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
};

}  // namespace

std::optional<SaveData> DecodeSave(std::span<const uint8_t> bytes, std::string* why) {
  try {
    const Graph graph = ReadGraph(bytes);
    return SaveDecoder(graph).Root();
  } catch (const std::exception& e) {
    // Format errors, and allocation failures the limits did not foresee: the save is unreadable.
    if (why) *why = e.what();
    return std::nullopt;
  }
}

}  // namespace data
