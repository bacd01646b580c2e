/*
 * Decodes the stream in one forward pass and appends objects to the graph as they are completed.
 * Run checks the header, then takes top-level records until the end record; ObjectRecord picks the
 * layout, ClassValues and Array read the values, and these lead back to ObjectRecord for nested
 * records. An object gets its position only after its values, so nested objects stand before the
 * one that holds them, and a child pointing back at its parent is a forward reference. Libraries
 * and class descriptions must be read before records that name them, and Resolve has to follow the
 * last record.
 */
#include "platform/nrbf/reader.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/nrbf/byte_cursor.hpp"
#include "platform/nrbf/id_index.hpp"
#include "platform/nrbf/record_type.hpp"

namespace platform::nrbf {
namespace {

// References to objects read already are resolved to positions in the graph at once; a reference
// to an object further on holds its id until the stream has ended, and is noted to be resolved then.
class StreamReader {
 public:
  StreamReader(std::span<const uint8_t> bytes, const ReadLimits& limits, Texts texts)
      : in_(bytes), limits_(limits), textsInStream_(texts == Texts::InStream), ids_(bytes.size()) {
    if (bytes.size() > limits.maxBytes) throw FormatError("stream too large");
    // Well-formed texts take no more than their bytes in the stream.
    if (!textsInStream_) graph_.texts.Reserve(bytes.size());
  }

  // Works once per reader, as the graph is moved out at the end. The root id in the header names
  // an object further on, so it is looked up only after the records are read.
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
  // valuesUsed_ never passes maxValues, so the subtraction cannot wrap, whereas adding first could
  // overflow for a huge length. With a limit of 100 and 90 used, 10 more pass and 11 throw.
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

  // The codes run from 1 to 16 with 4 left unused. The format's codes for null and string, 17 and
  // 18, are refused here.
  static bool IsKnownPrimitive(uint8_t p) {
    return p >= 1 && p <= 16 && p != 4;
  }

  PrimitiveType PrimitiveTypeByte() {
    const uint8_t p = in_.Byte();
    if (!IsKnownPrimitive(p)) throw FormatError("unknown primitive type");
    return PrimitiveType(p);
  }

  // Reads what follows a type code: a primitive's code, a class name, a class name with a library
  // id, or nothing. Each kind must consume exactly its own part, or the reads after it would start
  // at the wrong byte.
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
        // The top two bits are the kind and the mask keeps the ticks, so a value whose top bits
        // are 01 gives kind 1.
        return engine::DateTime{int64_t(raw & DateTimeTicksMask), engine::DateTime::Kind(uint8_t(raw >> 62))};
      }
      case PrimitiveType::Byte:
      // These and the integer cases below pass on the raw bits beside their type, without sign
      // extension: an SByte of -1 goes in as 255, an Int16 of -1 as 65535.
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
    // Decimal and Char vary in length and fall to 1, which keeps the bound from refusing a valid
    // array.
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

  // Adds the object whose values noted forward references from `firstForward` on, and gives its
  // position.
  template <class Alternative>
  uint32_t Define(int32_t id, Alternative&& object, size_t firstForward) {
    if (id == 0) throw FormatError("object id 0");
    const auto position = uint32_t(graph_.objects.size());
    if (!ids_.Add(id, position)) throw FormatError("object id used twice");
    graph_.objects.emplace_back(std::forward<Alternative>(object));
    // Entries still Unplaced from firstForward on are this object's own; those of nested objects
    // were filled when they were defined. If an outer object notes entry 0 and an inner one entry
    // 1, the inner, defined first at position 7, fills entry 1 only, and the outer then takes
    // position 8 and fills entry 0.
    for (size_t k = firstForward; k < forward_.size(); ++k)
      if (forward_[k].object == Unplaced) forward_[k].object = position;
    return position;
  }

  // A value in a position whose declared type is not a primitive: a record of its own.
  // `slot` is where the value goes among the values of the object being read.
  Value ReferenceValue(int depth, size_t slot) { return RecordValue(RecordType(in_.Byte()), depth, slot); }

  Value RecordValue(RecordType type, int depth, size_t slot) {
    // A library record may stand before a value; it is stored and the loop reads the next type
    // byte, so the caller still gets one value.
    for (;; type = RecordType(in_.Byte())) {
      switch (type) {
        case RecordType::BinaryLibrary: Library(); continue;
        case RecordType::ObjectNull: return std::monostate{};
        case RecordType::MemberReference: {
          const int32_t id = in_.Int32();
          if (id == 0) throw FormatError("reference to id 0");
          if (const std::optional<uint32_t> position = ids_.Find(id)) return ObjectRef{*position};
          // The index field carries the id until Resolve swaps it for a position. Id -5 is held as
          // 4294967291 and cast back there.
          forward_.push_back({Unplaced, uint32_t(slot)});
          return ObjectRef{uint32_t(id)};
        }
        case RecordType::MemberPrimitiveTyped: return Primitive(PrimitiveTypeByte());
        // Null runs also end up here and throw, since only Array can take them.
        default: return ObjectRef{ObjectRecord(type, depth + 1, true)};
      }
    }
  }

  Value MemberValue(const MemberType& type, int depth, size_t slot) {
    if (type.binary == BinaryType::Primitive) return Primitive(type.primitive);
    return ReferenceValue(depth, slot);
  }

  // Reads one object record and gives its position in the graph.
  uint32_t ObjectRecord(RecordType type, int depth, bool nested) {
    // Bounds the recursion through RecordValue, and with it the stack. With a limit of 32, depth
    // 32 is read and 33 throws.
    if (depth > limits_.maxDepth) throw FormatError("nesting too deep");
    switch (type) {
      case RecordType::ClassWithId: {
        const int32_t id = in_.Int32();
        // The second id is that of an earlier object whose record carried the full description.
        // The entry found stays valid while nested records add others, as unordered_map does not
        // move its elements.
        auto known = metadata_.find(in_.Int32());
        if (known == metadata_.end()) throw FormatError("unknown class metadata");
        return ClassValues(id, known->second, depth, nested);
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
        // The members' type codes come first and their details after, hence the separate passes.
        // For an Int32, a String and a Class member, three codes are followed by one primitive
        // code, nothing, and a class name with a library id.
        for (size_t i = 0; i < count; ++i) binaries.push_back(BinaryTypeByte());
        info->memberTypes.reserve(count);
        for (BinaryType b : binaries) info->memberTypes.push_back(AdditionalInfo(b));
        if (type == RecordType::ClassWithMembersAndTypes) info->library = LibraryName(in_.Int32());
        // Registered before the values are read, so an object nested inside this one can already
        // use the description, as in a chain of nodes of one class.
        if (!metadata_.emplace(id, info).second) throw FormatError("object id used twice");
        return ClassValues(id, std::move(info), depth, nested);
      }
      case RecordType::BinaryObjectString: {
        const int32_t id = in_.Int32();
        return Define(id, StringObject{in_.LengthPrefixed(graph_.texts, textsInStream_)}, forward_.size());
      }
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = in_.Int32();
        const size_t length = in_.Count(0);
        return Array(id, MemberType::Primitive(PrimitiveTypeByte()), length, depth);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const int32_t id = in_.Int32();
        const size_t length = in_.Count(0);
        const MemberType element{type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object,
                                 PrimitiveType::Null, {}, {}};
        return Array(id, element, length, depth);
      }
      case RecordType::BinaryArray: {
        const int32_t id = in_.Int32();
        if (in_.Byte() != 0) throw FormatError("only single-dimension arrays are read");
        if (in_.Int32() != 1) throw FormatError("only single-dimension arrays are read");
        const size_t length = in_.Count(0);
        const MemberType element = AdditionalInfo(BinaryTypeByte());
        return Array(id, element, length, depth);
      }
      default: throw FormatError("unexpected record");
    }
  }

  uint32_t ClassValues(int32_t id, const std::shared_ptr<const ClassInfo>& info, int depth, bool nested) {
    ClassObject object{info, {}, nested};
    object.values.reserve(info->memberTypes.size());
    Spend(info->memberTypes.size());
    const size_t firstForward = forward_.size();
    // The size passed is taken before the push, so it is the slot the value will land in.
    for (const MemberType& type : info->memberTypes)
      object.values.push_back(MemberValue(type, depth, object.values.size()));
    return Define(id, std::move(object), firstForward);
  }

  uint32_t Array(int32_t id, const MemberType& element, size_t length, int depth) {
    Spend(length);
    ArrayObject array{std::make_shared<const MemberType>(element), {}};
    const size_t firstForward = forward_.size();
    if (element.binary == BinaryType::Primitive) {
      // Division avoids the overflow that length times size could have. With 100 bytes left, at
      // most 25 Int32 elements pass.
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
          // A run must fit the rest: with 10 elements declared and 4 read, 6 nulls pass and 7
          // throw. The resize relies on a default Value being null.
          if (nulls == 0 || nulls > length - array.items.size()) throw FormatError("null run beyond the array");
          array.items.resize(array.items.size() + nulls);
          continue;
        }
        array.items.push_back(RecordValue(type, depth, array.items.size()));
      }
    }
    return Define(id, std::move(array), firstForward);
  }

  uint32_t IndexOf(int32_t id) const {
    const std::optional<uint32_t> position = ids_.Find(id);
    if (!position) throw FormatError("reference to an object that is not in the stream");
    return *position;
  }

  // Needs the whole stream read, when the noting objects have their positions and the ids are
  // known. The slot holds a reference, since RecordValue returned one when it noted the entry; an
  // id that was never defined throws.
  void Resolve() {
    for (const Forward& at : forward_) {
      Object& object = graph_.objects[at.object];
      auto* cls = std::get_if<ClassObject>(&object);
      std::vector<Value>& values = cls ? cls->values : std::get<ArrayObject>(object).items;
      ObjectRef& ref = std::get<ObjectRef>(values[at.slot]);
      ref.index = IndexOf(int32_t(ref.index));
    }
  }

  // A reference to an object further on, by where it is: the object's position (not known until
  // all its values are read) and the value's slot among them.
  struct Forward {
    uint32_t object;
    uint32_t slot;
  };
  static constexpr uint32_t Unplaced = UINT32_MAX;

  ByteCursor in_;
  // Held by reference, so the limits must outlive the reader; ReadGraph uses it up within one
  // call.
  const ReadLimits& limits_;
  const bool textsInStream_;
  Graph graph_;
  size_t valuesUsed_ = 0;
  IdIndex ids_;  // object id -> position in graph_.objects
  std::vector<Forward> forward_;
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  std::unordered_map<int32_t, std::string> libraries_;
};

}  // namespace

Graph ReadGraph(std::span<const uint8_t> bytes, const ReadLimits& limits, Texts texts) {
  return StreamReader(bytes, limits, texts).Run();
}

}  // namespace platform::nrbf
