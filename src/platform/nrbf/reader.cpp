#include "platform/nrbf/reader.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/nrbf/byte_cursor.hpp"
#include "platform/nrbf/id_index.hpp"
#include "platform/nrbf/record_type.hpp"

namespace platform::nrbf {
namespace {

// While reading, references hold object ids (forward references are allowed); once the stream has
// ended they are resolved to positions in the graph.
class StreamReader {
 public:
  StreamReader(std::span<const uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes), limits_(limits), ids_(bytes.size()) {
    if (bytes.size() > limits.maxBytes) throw FormatError("stream too large");
  }

  Graph Run() {
    if (RecordType(in_.Byte()) != RecordType::SerializedStreamHeader) throw FormatError("no stream header");
    const int32_t rootId = in_.Int32();
    in_.Int32();  // header id
    const int32_t major = in_.Int32(), minor = in_.Int32();
    if (major != 1 || minor != 0) throw FormatError("unknown format version");
    for (;;) {
      const auto type = RecordType(in_.Byte());
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        Library();
        continue;
      }
      ObjectRecord(type, 0, false);
    }
    Resolve();
    graph_.root = ObjectRef{IndexOf(rootId)};
    return std::move(graph_);
  }

 private:
  void Spend(size_t values) {
    if (values > limits_.maxValues - valuesUsed_) throw FormatError("too many values");
    valuesUsed_ += values;
  }

  void Library() {
    const int32_t id = in_.Int32();
    std::string name = in_.LengthPrefixed();
    if (!libraries_.emplace(id, std::move(name)).second) throw FormatError("library id used twice");
  }

  const std::string& LibraryName(int32_t id) const {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) throw FormatError("unknown library");
    return it->second;
  }

  static bool IsKnownPrimitive(uint8_t p) {
    return p >= 1 && p <= 16 && p != 4;
  }

  PrimitiveType PrimitiveTypeByte() {
    const uint8_t p = in_.Byte();
    if (!IsKnownPrimitive(p)) throw FormatError("unknown primitive type");
    return PrimitiveType(p);
  }

  MemberType AdditionalInfo(BinaryType binary) {
    MemberType type;
    type.binary = binary;
    switch (binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: type.primitive = PrimitiveTypeByte(); break;
      case BinaryType::SystemClass: type.className = in_.LengthPrefixed(); break;
      case BinaryType::Class:
        type.className = in_.LengthPrefixed();
        type.library = LibraryName(in_.Int32());
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: break;
      default: throw FormatError("unknown member type");
    }
    return type;
  }

  BinaryType BinaryTypeByte() {
    const uint8_t b = in_.Byte();
    if (b > uint8_t(BinaryType::PrimitiveArray)) throw FormatError("unknown member type");
    return BinaryType(b);
  }

  Value Primitive(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Boolean: {
        const uint8_t b = in_.Byte();
        if (b > 1) throw FormatError("bad boolean");
        return b == 1;
      }
      case PrimitiveType::Int32: return in_.Raw<int32_t>();
      case PrimitiveType::Int64: return in_.Raw<int64_t>();
      case PrimitiveType::Single: return in_.Raw<float>();
      case PrimitiveType::Double: return in_.Raw<double>();
      case PrimitiveType::Decimal: {
        auto value = Decimal::Parse(in_.LengthPrefixed());
        if (!value) throw FormatError("bad decimal");
        return *value;
      }
      case PrimitiveType::DateTime: {
        const auto raw = in_.Raw<uint64_t>();
        return engine::DateTime{int64_t(raw & DateTimeTicksMask), engine::DateTime::Kind(uint8_t(raw >> 62))};
      }
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: return OtherPrimitive{type, in_.Byte()};
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return OtherPrimitive{type, in_.Raw<uint16_t>()};
      case PrimitiveType::UInt32: return OtherPrimitive{type, in_.Raw<uint32_t>()};
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan: return OtherPrimitive{type, in_.Raw<uint64_t>()};
      case PrimitiveType::Char: return OtherPrimitive{type, in_.Utf8Char()};
      default: throw FormatError("not a primitive type");
    }
  }

  // The smallest encoding of one primitive, for bounding array lengths.
  static size_t MinimumSize(PrimitiveType type) {
    switch (type) {
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: return 4;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: return 8;
      default: return 1;
    }
  }

  void Define(int32_t id, Object object) {
    if (id == 0) throw FormatError("object id 0");
    if (!ids_.Add(id, uint32_t(graph_.objects.size()))) throw FormatError("object id used twice");
    graph_.objects.push_back(std::move(object));
  }

  // A value in a position whose declared type is not a primitive: a record of its own.
  Value ReferenceValue(int depth) { return RecordValue(RecordType(in_.Byte()), depth); }

  Value RecordValue(RecordType type, int depth) {
    for (;; type = RecordType(in_.Byte())) {
      switch (type) {
        case RecordType::BinaryLibrary: Library(); continue;
        case RecordType::ObjectNull: return std::monostate{};
        case RecordType::MemberReference: {
          const int32_t id = in_.Int32();
          if (id == 0) throw FormatError("reference to id 0");
          return ObjectRef{uint32_t(id)};
        }
        case RecordType::MemberPrimitiveTyped: return Primitive(PrimitiveTypeByte());
        default: return ObjectRef{uint32_t(ObjectRecord(type, depth + 1, true))};
      }
    }
  }

  Value MemberValue(const MemberType& type, int depth) {
    if (type.binary == BinaryType::Primitive) return Primitive(type.primitive);
    return ReferenceValue(depth);
  }

  // Reads one object record and returns its id.
  int32_t ObjectRecord(RecordType type, int depth, bool nested) {
    if (depth > limits_.maxDepth) throw FormatError("nesting too deep");
    switch (type) {
      case RecordType::ClassWithId: {
        const int32_t id = in_.Int32();
        auto known = metadata_.find(in_.Int32());
        if (known == metadata_.end()) throw FormatError("unknown class metadata");
        ClassValues(id, known->second, depth, nested);
        return id;
      }
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const int32_t id = in_.Int32();
        auto info = std::make_shared<ClassInfo>();
        info->name = in_.LengthPrefixed();
        const size_t count = in_.Count(2);  // a name and a type byte each at least
        info->memberNames.reserve(count);
        for (size_t i = 0; i < count; ++i) info->memberNames.push_back(in_.LengthPrefixed());
        std::vector<BinaryType> binaries;
        binaries.reserve(count);
        for (size_t i = 0; i < count; ++i) binaries.push_back(BinaryTypeByte());
        info->memberTypes.reserve(count);
        for (BinaryType b : binaries) info->memberTypes.push_back(AdditionalInfo(b));
        if (type == RecordType::ClassWithMembersAndTypes) info->library = LibraryName(in_.Int32());
        if (!metadata_.emplace(id, info).second) throw FormatError("object id used twice");
        ClassValues(id, std::move(info), depth, nested);
        return id;
      }
      case RecordType::BinaryObjectString: {
        const int32_t id = in_.Int32();
        Define(id, StringObject{in_.LengthPrefixed()});
        return id;
      }
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = in_.Int32();
        const size_t length = in_.Count(0);
        Array(id, MemberType::Primitive(PrimitiveTypeByte()), length, depth);
        return id;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const int32_t id = in_.Int32();
        const size_t length = in_.Count(0);
        const MemberType element{type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object,
                                 PrimitiveType::Null, {}, {}};
        Array(id, element, length, depth);
        return id;
      }
      case RecordType::BinaryArray: {
        const int32_t id = in_.Int32();
        if (in_.Byte() != 0) throw FormatError("only single-dimension arrays are read");
        if (in_.Int32() != 1) throw FormatError("only single-dimension arrays are read");
        const size_t length = in_.Count(0);
        const MemberType element = AdditionalInfo(BinaryTypeByte());
        Array(id, element, length, depth);
        return id;
      }
      default: throw FormatError("unexpected record");
    }
  }

  void ClassValues(int32_t id, const std::shared_ptr<const ClassInfo>& info, int depth, bool nested) {
    ClassObject object{info, {}, nested};
    object.values.reserve(info->memberTypes.size());
    Spend(info->memberTypes.size());
    for (const MemberType& type : info->memberTypes) object.values.push_back(MemberValue(type, depth));
    Define(id, std::move(object));
  }

  void Array(int32_t id, const MemberType& element, size_t length, int depth) {
    Spend(length);
    ArrayObject array{element, {}};
    if (element.binary == BinaryType::Primitive) {
      if (length > in_.remaining() / MinimumSize(element.primitive)) throw FormatError("length beyond the stream");
      array.items.reserve(length);
      for (size_t i = 0; i < length; ++i) array.items.push_back(Primitive(element.primitive));
    } else {
      // Runs of nulls take a few bytes for many elements, so the length is bounded by the value
      // budget (spent above) rather than by the bytes left.
      array.items.reserve(std::min(length, in_.remaining()));
      // Elements are mostly objects of their own, of some bytes each: room for them at once.
      ReserveObjects(graph_, std::min(length, in_.remaining() / 8));
      while (array.items.size() < length) {
        const auto type = RecordType(in_.Byte());
        size_t nulls = 0;
        if (type == RecordType::ObjectNullMultiple256) nulls = in_.Byte();
        else if (type == RecordType::ObjectNullMultiple) nulls = in_.Count(0);
        if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
          if (nulls == 0 || nulls > length - array.items.size()) throw FormatError("null run beyond the array");
          array.items.resize(array.items.size() + nulls);
          continue;
        }
        array.items.push_back(RecordValue(type, depth));
      }
    }
    Define(id, std::move(array));
  }

  uint32_t IndexOf(int32_t id) const {
    const std::optional<uint32_t> position = ids_.Find(id);
    if (!position) throw FormatError("reference to an object that is not in the stream");
    return *position;
  }

  void Resolve() {
    auto fix = [this](std::vector<Value>& values) {
      for (Value& v : values)
        if (auto* ref = std::get_if<ObjectRef>(&v)) ref->index = IndexOf(int32_t(ref->index));
    };
    for (Object& object : graph_.objects) {
      if (auto* cls = std::get_if<ClassObject>(&object)) fix(cls->values);
      else if (auto* array = std::get_if<ArrayObject>(&object)) fix(array->items);
    }
  }

  ByteCursor in_;
  const ReadLimits& limits_;
  Graph graph_;
  size_t valuesUsed_ = 0;
  IdIndex ids_;  // object id -> position in graph_.objects
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  std::unordered_map<int32_t, std::string> libraries_;
};

}  // namespace

Graph ReadGraph(std::span<const uint8_t> bytes, const ReadLimits& limits) { return StreamReader(bytes, limits).Run(); }

}  // namespace platform::nrbf
