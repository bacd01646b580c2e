/*
 * Walks the graph breadth first and appends bytes to one buffer. Run numbers the root 1 and queues
 * it, and WriteObject then writes queued objects until none are left. Reference decides how a
 * non-primitive value goes out: as a null, a boxed primitive, an inline string or value type, or a
 * reference that queues its target on first sight. The maps and ids_ remember what the stream
 * already holds, so later records can point back by id. A new library writes a record of its own,
 * so libraries must go out before the first byte of the record that names them.
 */
#include "platform/nrbf/writer.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/nrbf/record_type.hpp"

namespace platform::nrbf {
namespace {

// Good for one Run, which moves the buffer out and leaves the ids used up. It keeps a reference to
// the graph, so the graph must outlive it.
class StreamWriter {
 public:
  explicit StreamWriter(const Graph& graph) : graph_(graph), ids_(graph.objects.size(), 0) {}

  std::vector<uint8_t> Run() {
    Check(graph_.root);
    out_.resize(SizeEstimate());
    // The root gets its id before anything is written because the header names it. The nonzero id
    // also marks it as met, so a member pointing back at the root becomes a plain reference.
    ids_[graph_.root.index] = nextId_++;
    Record(RecordType::SerializedStreamHeader);
    Int32(ids_[graph_.root.index]);
    // After the root id come the header id, -1, and the format version, major 1 and minor 0.
    Int32(-1);
    Int32(1);
    Int32(0);
    queue_.push_back(graph_.root.index);
    while (!queue_.empty()) {
      const uint32_t index = queue_.front();
      queue_.pop_front();
      WriteObject(index);
    }
    Record(RecordType::MessageEnd);
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  // About the stream's size, a little above it for the usual graph, so that the output rarely grows.
  size_t SizeEstimate() const {
    // A class with three values counts 16 + 27 = 43 bytes on top of the fixed 64. A low guess
    // costs only a regrowth in Room.
    size_t bytes = 64;
    for (const Object& object : graph_.objects) {
      bytes += 16;
      if (const auto* cls = std::get_if<ClassObject>(&object)) bytes += 9 * cls->values.size();
      else if (const auto* array = std::get_if<ArrayObject>(&object)) bytes += 9 * array->items.size();
      else bytes += TextOf(object)->size();
    }
    return bytes;
  }

  // Room for `n` more bytes at the end of the output.
  uint8_t* Room(size_t n) {
    // used_ never exceeds out_.size(), so the subtraction cannot wrap. With 90 of 100 bytes used,
    // asking for 20 grows the buffer to 200. Growing may move the bytes, so the returned pointer
    // is good only until the next call.
    if (n > out_.size() - used_) out_.resize(std::max(2 * out_.size(), used_ + n));
    uint8_t* at = out_.data() + used_;
    used_ += n;
    return at;
  }
  void Byte(uint8_t b) { *Room(1) = b; }
  void Record(RecordType type) { Byte(uint8_t(type)); }
  template <class T>
  void Raw(T value) {
    std::memcpy(Room(sizeof(T)), &value, sizeof(T));  // the machine is little-endian, like the format
  }
  void Int32(int32_t v) { Raw(v); }
  // `text` after `head` bytes, in one piece: its length, 7 bits a byte, low group first, then its bytes.
  template <size_t HeadSize = 0>
  void LengthPrefixed(std::string_view text, const std::array<uint8_t, HeadSize>& head = {}) {
    uint8_t prefix[5];
    size_t n = 0;
    // A length of 300 gives 0xAC (low group 0x2C with the continuation bit) and then 0x02. Five
    // groups hold 35 bits, enough for any 32-bit length, and length 0 still writes one byte.
    for (uint32_t length = uint32_t(text.size());; length >>= 7) {
      const uint8_t group = length & 0x7F;
      prefix[n++] = length > 0x7F ? group | 0x80 : group;
      if (length <= 0x7F) break;
    }
    uint8_t* at = Room(HeadSize + n + text.size());
    if constexpr (HeadSize != 0) std::memcpy(at, head.data(), HeadSize);
    std::memcpy(at + HeadSize, prefix, n);
    if (!text.empty()) std::memcpy(at + HeadSize + n, text.data(), text.size());
  }
  // A string record, the most common record of a save.
  void StringRecord(int32_t id, std::string_view text) {
    std::array<uint8_t, 5> head{uint8_t(RecordType::BinaryObjectString)};
    std::memcpy(head.data() + 1, &id, 4);
    LengthPrefixed(text, head);
  }

  void Check(ObjectRef ref) const {
    if (ref.index >= graph_.objects.size()) throw std::invalid_argument("reference outside the graph");
  }

  // Gives the library's id, writing its record on first sight. Called in the middle of a record,
  // it must find the library already known, or that record would be split.
  int32_t LibraryId(const std::string& library) {
    auto [it, added] = libraries_.try_emplace(library, 0);
    if (added) {
      it->second = nextId_++;
      Record(RecordType::BinaryLibrary);
      Int32(it->second);
      LengthPrefixed(library);
    }
    return it->second;
  }

  // Writes the libraries a record refers to, before the record itself.
  void LibrariesOf(const ClassInfo& info) {
    if (!info.library.empty()) LibraryId(info.library);
    for (const MemberType& type : info.memberTypes)
      if (type.binary == BinaryType::Class) LibraryId(type.library);
  }

  void AdditionalInfo(const MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(uint8_t(type.primitive)); break;
      case BinaryType::SystemClass: LengthPrefixed(type.className); break;
      case BinaryType::Class:
        LengthPrefixed(type.className);
        // Both callers have written this library before starting their record, so only its id goes
        // out here.
        Int32(LibraryId(type.library));
        break;
      default: break;
    }
  }

  // Writes the bare value with no record byte. The declared type picks the alternative the value
  // must hold, and a mismatch throws instead of converting. Types without an alternative of their
  // own share OtherPrimitive, whose tag must equal the declared type.
  void Primitive(PrimitiveType type, const Value& value) {
    auto wrong = [] { return std::invalid_argument("value does not match its primitive type"); };
    switch (type) {
      case PrimitiveType::Boolean:
        if (auto* b = std::get_if<bool>(&value)) return Byte(*b ? 1 : 0);
        throw wrong();
      case PrimitiveType::Int32:
        if (auto* i = std::get_if<int32_t>(&value)) return Raw(*i);
        throw wrong();
      case PrimitiveType::Int64:
        if (auto* i = std::get_if<int64_t>(&value)) return Raw(*i);
        throw wrong();
      case PrimitiveType::Single:
        if (auto* f = std::get_if<float>(&value)) return Raw(*f);
        throw wrong();
      case PrimitiveType::Double:
        if (auto* d = std::get_if<double>(&value)) return Raw(*d);
        throw wrong();
      case PrimitiveType::Decimal:
        if (auto* d = std::get_if<Decimal>(&value)) return LengthPrefixed(d->ToString());
        throw wrong();
      // Ticks are cut to their low 62 bits so that a negative count cannot spill into the kind.
      // Ticks 5 with kind 1 become 0x4000000000000005.
      case PrimitiveType::DateTime:
        if (auto* t = std::get_if<engine::DateTime>(&value))
          return Raw((uint64_t(t->ticks) & DateTimeTicksMask) | (uint64_t(t->kind) << 62));
        throw wrong();
      default: break;
    }
    const auto* other = std::get_if<OtherPrimitive>(&value);
    if (!other || other->type != type) throw wrong();
    switch (type) {
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: return Byte(uint8_t(other->bits));
      // Raw takes its width from the argument's type, so these casts decide how many bytes go out:
      // two here, four for UInt32.
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return Raw(uint16_t(other->bits));
      case PrimitiveType::UInt32: return Raw(uint32_t(other->bits));
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan: return Raw(other->bits);
      case PrimitiveType::Char: return Utf8(uint32_t(other->bits));
      default: throw wrong();
    }
  }

  // Writes one code point in one to four bytes; the longer forms share the last byte below. 0x20AC
  // becomes E2 82 AC.
  void Utf8(uint32_t c) {
    if (c < 0x80) return Byte(uint8_t(c));
    if (c < 0x800) {
      Byte(uint8_t(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
      Byte(uint8_t(0xE0 | (c >> 12)));
      Byte(uint8_t(0x80 | ((c >> 6) & 0x3F)));
    } else {
      Byte(uint8_t(0xF0 | (c >> 18)));
      Byte(uint8_t(0x80 | ((c >> 12) & 0x3F)));
      Byte(uint8_t(0x80 | ((c >> 6) & 0x3F)));
    }
    Byte(uint8_t(0x80 | (c & 0x3F)));
  }

  // A member value or array element whose declared type is not a primitive.
  void Reference(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return Record(RecordType::ObjectNull);
    const auto* ref = std::get_if<ObjectRef>(&value);
    if (!ref) {
      // A primitive in a member declared as an object travels boxed, with its type.
      Record(RecordType::MemberPrimitiveTyped);
      const PrimitiveType type = TypeOf(value);
      Byte(uint8_t(type));
      return Primitive(type, value);
    }
    Check(*ref);
    // A reference into ids_, so the assignments below record the object as met. ids_ keeps its
    // size during the run, which keeps this valid.
    int32_t& id = ids_[ref->index];
    const Object& object = graph_.objects[ref->index];
    const auto* cls = std::get_if<ClassObject>(&object);
    if (id != 0) {
      Record(RecordType::MemberReference);
      return Int32(id);
    }
    // The first use carries the text itself and later uses refer to its id, so strings are not
    // queued from here.
    if (const auto text = TextOf(object)) {
      id = nextId_++;
      return StringRecord(id, *text);
    }
    if (cls && cls->valueType) {
      // Value types have no identity: each use is written in place under a fresh negative id.
      const int32_t inlineId = -(nextId_++);
      return WriteClass(*cls, inlineId);
    }
    // The reference goes out now and the object's record follows when the queue reaches it.
    // Setting the id here is what keeps it from being queued twice.
    id = nextId_++;
    queue_.push_back(ref->index);
    Record(RecordType::MemberReference);
    Int32(id);
  }

  // Expects a primitive: Reference has already dealt with nulls and object references, for which
  // the last line would throw.
  static PrimitiveType TypeOf(const Value& value) {
    if (std::holds_alternative<bool>(value)) return PrimitiveType::Boolean;
    if (std::holds_alternative<int32_t>(value)) return PrimitiveType::Int32;
    if (std::holds_alternative<int64_t>(value)) return PrimitiveType::Int64;
    if (std::holds_alternative<float>(value)) return PrimitiveType::Single;
    if (std::holds_alternative<double>(value)) return PrimitiveType::Double;
    if (std::holds_alternative<Decimal>(value)) return PrimitiveType::Decimal;
    if (std::holds_alternative<engine::DateTime>(value)) return PrimitiveType::DateTime;
    return std::get<OtherPrimitive>(value).type;
  }

  void MemberValue(const MemberType& type, const Value& value) {
    if (type.binary == BinaryType::Primitive) return Primitive(type.primitive, value);
    Reference(value);
  }

  // Describes a class in full the first time and names the describing record after that. Classes
  // are told apart by the address of their ClassInfo, so equal descriptions at two addresses are
  // both written out.
  void WriteClass(const ClassObject& cls, int32_t id) {
    const ClassInfo& info = *cls.info;
    auto known = metadata_.find(&info);
    if (known != metadata_.end()) {
      // The libraries went out with the description.
      Record(RecordType::ClassWithId);
      Int32(id);
      // This id is negative when an inline value type was the first of its class.
      Int32(known->second);
    } else {
      LibrariesOf(info);
      // Entered before the members are written, so a value type nested below with the same
      // ClassInfo already uses the short form.
      metadata_.emplace(&info, id);
      const bool system = info.library.empty();
      Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      LengthPrefixed(info.name);
      Int32(int32_t(info.memberNames.size()));
      for (const std::string& name : info.memberNames) LengthPrefixed(name);
      // The type bytes of all members come first, then their extra details in the same order,
      // hence two loops.
      for (const MemberType& type : info.memberTypes) Byte(uint8_t(type.binary));
      for (const MemberType& type : info.memberTypes) AdditionalInfo(type);
      if (!system) Int32(LibraryId(info.library));
    }
    // Values pair with member types by position.
    for (size_t i = 0; i < cls.values.size(); ++i) MemberValue(info.memberTypes[i], cls.values[i]);
  }

  void WriteArray(const ArrayObject& array, int32_t id) {
    const MemberType& element = *array.element;
    const size_t stored = array.items.size(), count = stored + array.nullTail;
    const int32_t length = int32_t(count);
    switch (element.binary) {
      case BinaryType::Primitive:
        if (array.nullTail != 0) throw std::invalid_argument("an array of primitives holds no nulls");
        Record(RecordType::ArraySinglePrimitive);
        Int32(id);
        Int32(length);
        Byte(uint8_t(element.primitive));
        for (const Value& item : array.items) Primitive(element.primitive, item);
        return;
      case BinaryType::String:
      case BinaryType::Object:
        Record(element.binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        Int32(id);
        Int32(length);
        break;
      // Element types without a compact array record, such as classes and nested arrays, spell out
      // rank, length and element type.
      default:
        if (element.binary == BinaryType::Class) LibraryId(element.library);
        Record(RecordType::BinaryArray);
        Int32(id);
        Byte(0);  // a single-dimension array
        Int32(1);
        Int32(length);
        Byte(uint8_t(element.binary));
        AdditionalInfo(element);
        break;
    }
    for (size_t i = 0; i < count;) {
      size_t nulls = 0;
      while (i + nulls < stored && std::holds_alternative<std::monostate>(array.items[i + nulls])) ++nulls;
      // Items {a, null, null} with a null tail of 300 give a count of 303. After a, i is 1 and the
      // run of 2 reaches the stored end, so it becomes 303 - 1 = 302 nulls in one record.
      if (i + nulls == stored) nulls = count - i;  // the run goes on into the null tail
      if (nulls == 0) {
        Reference(array.items[i++]);
      } else if (nulls == 1) {
        Record(RecordType::ObjectNull);
      } else if (nulls < 256) {
        // The count is a single byte here, so 255 is the longest run this form can hold.
        Record(RecordType::ObjectNullMultiple256);
        Byte(uint8_t(nulls));
      } else {
        Record(RecordType::ObjectNullMultiple);
        Int32(int32_t(nulls));
      }
      i += nulls;
    }
  }

  void WriteObject(uint32_t index) {
    const int32_t id = ids_[index];
    const Object& object = graph_.objects[index];
    if (const auto* cls = std::get_if<ClassObject>(&object)) return WriteClass(*cls, id);
    if (const auto* array = std::get_if<ArrayObject>(&object)) return WriteArray(*array, id);
    // Only a root that is itself a text gets here, since Reference writes other texts in place.
    StringRecord(id, *TextOf(object));
  }

  const Graph& graph_;
  std::vector<int32_t> ids_;  // per object; 0 until met
  // Starts at 1 because 0 in ids_ means not met. Objects, libraries and inline value types draw
  // from it, so their numbers never collide.
  int32_t nextId_ = 1;
  std::deque<uint32_t> queue_;
  std::map<std::string, int32_t> libraries_;
  std::map<const ClassInfo*, int32_t> metadata_;  // class -> id of the record that described it
  std::vector<uint8_t> out_;  // written up to used_
  size_t used_ = 0;
};

}  // namespace

// A failed check throws out of here, so a caller gets a whole stream or none.
std::vector<uint8_t> WriteGraph(const Graph& graph) { return StreamWriter(graph).Run(); }

}  // namespace platform::nrbf
