// The generic writer and reader: values of every kind survive a round trip, and streams that break
// the format or the reader's limits are refused with FormatError.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/nrbf/graph_builder.hpp"
#include "platform/nrbf/graph_view.hpp"
#include "platform/nrbf/reader.hpp"
#include "platform/nrbf/writer.hpp"

namespace {

using namespace platform::nrbf;

// The result refers into the graph, so the graph must outlive it. A root of another kind makes
// std::get throw, which fails the test.
const ClassObject& RootOf(const Graph& g) { return std::get<ClassObject>(g.objects[g.root.index]); }
// Follows a reference value to its object by position in the graph's object list, not by the id
// used in the stream. A null or a primitive makes std::get throw.
const Object& At(const Graph& g, const Value& v) { return g.objects[std::get<ObjectRef>(v).index]; }

TEST(NrbfStream, EveryPrimitiveKindRoundTrips) {
  // The values sit at the edges of their encodings. SByte 0x80 and Int16 0x8001 are negative
  // numbers given as bits of their own width, so a sign extension on reading would break the
  // comparison. The four characters take one, two, three and four bytes in UTF-8.
  const std::vector<std::pair<PrimitiveType, Value>> members = {
      {PrimitiveType::Boolean, true},
      {PrimitiveType::Int32, int32_t{-7}},
      {PrimitiveType::Int64, int64_t{-5'000'000'000}},
      {PrimitiveType::Single, 0.1f},
      {PrimitiveType::Double, -2.5e300},
      {PrimitiveType::Decimal, *Decimal::Parse("-12.500")},
      {PrimitiveType::DateTime, engine::DateTime{637'000'000'000'000'000, engine::DateTime::Kind(3)}},
      {PrimitiveType::Byte, OtherPrimitive{PrimitiveType::Byte, 200}},
      {PrimitiveType::SByte, OtherPrimitive{PrimitiveType::SByte, 0x80}},
      {PrimitiveType::Int16, OtherPrimitive{PrimitiveType::Int16, 0x8001}},
      {PrimitiveType::UInt16, OtherPrimitive{PrimitiveType::UInt16, 65535}},
      {PrimitiveType::UInt32, OtherPrimitive{PrimitiveType::UInt32, 4'000'000'000}},
      {PrimitiveType::UInt64, OtherPrimitive{PrimitiveType::UInt64, ~uint64_t{0}}},
      {PrimitiveType::TimeSpan, OtherPrimitive{PrimitiveType::TimeSpan, 36'000'000'000}},
      {PrimitiveType::Char, OtherPrimitive{PrimitiveType::Char, 'A'}},
      {PrimitiveType::Char, OtherPrimitive{PrimitiveType::Char, 0xE9}},
      {PrimitiveType::Char, OtherPrimitive{PrimitiveType::Char, 0x20AC}},
      {PrimitiveType::Char, OtherPrimitive{PrimitiveType::Char, 0x1F600}},
  };
  ClassInfo info{"Sample", "Lib, Version=1.0.0.0", {}, {}};
  std::vector<Value> values;
  for (size_t i = 0; i < members.size(); ++i) {
    info.memberNames.push_back("m" + std::to_string(i));
    info.memberTypes.push_back(MemberType::Primitive(members[i].first));
    values.push_back(members[i].second);
  }
  // The same values boxed in members declared as objects.
  for (size_t i = 0; i < members.size(); ++i) {
    // A member declared as an object says nothing of the primitive's type, so the stream must
    // carry the type beside each value. In the first half it stands only in the class description.
    info.memberNames.push_back("boxed" + std::to_string(i));
    info.memberTypes.push_back({BinaryType::Object, PrimitiveType::Null, {}, {}});
    values.push_back(members[i].second);
  }
  GraphBuilder b;
  const Graph back = ReadGraph(WriteGraph(b.Finish(b.AddClass(info, values))));
  const ClassObject& root = RootOf(back);
  EXPECT_EQ(*root.info, info);
  // Stops the test on a wrong count, as the loop below indexes both lists by the same position.
  ASSERT_EQ(root.values.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // Equality of decimals ignores the scale: -12.500 read back as -12.5 would still compare
    // equal. IdenticalTo tells the two apart.
    if (std::holds_alternative<Decimal>(values[i]))
      EXPECT_TRUE(std::get<Decimal>(root.values[i]).IdenticalTo(std::get<Decimal>(values[i])));
    else
      EXPECT_EQ(root.values[i], values[i]) << info.memberNames[i];
  }
}

TEST(NrbfStream, BorrowedTextsAreWrittenAndViewedAsOwnedOnes) {
  // Lives outside the builder function because the borrowed graph refers to this text and is still
  // written and viewed after the function has returned.
  const std::string text = "CgkI-longer-than-a-short-string";
  auto build = [&](bool borrowed) {
    GraphBuilder b;
    const Value s = borrowed ? b.AddBorrowedString(text) : b.AddString(text);
    const ClassInfo info{"H", "", {"a", "b"}, {MemberType::String(), MemberType::String()}};
    // Both members hold the same reference, so the byte comparison below also covers a borrowed
    // text that is met a second time.
    return b.Finish(b.AddClass(info, {s, s}));
  };
  const Graph borrowed = build(true);
  EXPECT_EQ(WriteGraph(borrowed), WriteGraph(build(false)));
  EXPECT_EQ(GraphView(borrowed).String(RootOf(borrowed).values[1]), text);
}

TEST(NrbfStream, ReferencesNullsAndArraysRoundTrip) {
  GraphBuilder b;
  const ObjectRef shared = b.AddString("shared text");
  // Nulls remain at index 1 and at 3 to 298. The run of 296 is too long for a one-byte count,
  // while the 212 unused slots behind item 299 (512 - 300) fit in one, so runs of several sizes
  // are written from one list.
  std::vector<Value> items(300, std::monostate{});
  items[0] = shared;  // a string met again later is written as a reference
  items[2] = shared;
  items[299] = b.AddString("last");  // runs of 1, 296 and none between
  const ObjectRef objects = b.AddList(MemberType{BinaryType::Object, PrimitiveType::Null, {}, {}}, items);
  const ObjectRef ints = b.AddList(MemberType::Primitive(PrimitiveType::Int32), {int32_t{1}, int32_t{2}});
  const ObjectRef empty1 = b.AddList(MemberType::String(), {});
  const ObjectRef empty2 = b.AddList(MemberType::String(), {});
  const ClassInfo info{"Holder",
                       "Lib",
                       {"objects", "ints", "empty1", "empty2", "text"},
                       {MemberType::SystemClass(GraphBuilder::ListClassName({BinaryType::Object, {}, {}, {}})),
                        MemberType::SystemClass(GraphBuilder::ListClassName(MemberType::Primitive(PrimitiveType::Int32))),
                        MemberType::SystemClass(GraphBuilder::ListClassName(MemberType::String())),
                        MemberType::SystemClass(GraphBuilder::ListClassName(MemberType::String())), MemberType::String()}};
  // The text is added first and used both as a list item and as the last member, so one object is
  // reached from two different holders after reading.
  const Graph back = ReadGraph(WriteGraph(b.Finish(b.AddClass(info, {objects, ints, empty1, empty2, shared}))));
  const GraphView view(back);
  const ClassObject& root = view.Root("Holder");

  const auto list = view.List(*root.Member("objects"));
  // The checks below dereference the optional and index up to 299, so a missing or shorter list
  // has to end the test here.
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 300u);
  EXPECT_EQ(view.String((*list)[0]), "shared text");
  EXPECT_EQ((*list)[0], (*list)[2]);  // one object, referred to twice
  EXPECT_EQ((*list)[0], *root.Member("text"));
  EXPECT_TRUE(std::holds_alternative<std::monostate>((*list)[1]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>((*list)[298]));
  EXPECT_EQ(view.String((*list)[299]), "last");

  const auto intItems = view.List(*root.Member("ints"));
  ASSERT_TRUE(intItems.has_value());
  // The view's items are copied to a vector only to compare them with a literal list in one step.
  EXPECT_EQ(std::vector<Value>(intItems->begin(), intItems->end()), (std::vector<Value>{int32_t{1}, int32_t{2}}));
  // A list's items array holds its capacity; the reader gives only its size.
  const auto& intsList = std::get<ClassObject>(At(back, *root.Member("ints")));
  EXPECT_EQ(std::get<ArrayObject>(At(back, *intsList.Member("_items"))).items.size(), 4u);
  // A list of references has its unused capacity written as nulls.
  const auto& objectsList = std::get<ClassObject>(At(back, *root.Member("objects")));
  const auto& objectItems = std::get<ArrayObject>(At(back, *objectsList.Member("_items"))).items;
  // Capacity here is a power of two with room for the items: 4 for the two integers above, 512 for
  // these 300. The size check also guards the index 511 below.
  ASSERT_EQ(objectItems.size(), 512u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(objectItems[300]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(objectItems[511]));
  // Empty lists of one element type share their empty array.
  const auto& e1 = std::get<ClassObject>(At(back, *root.Member("empty1")));
  const auto& e2 = std::get<ClassObject>(At(back, *root.Member("empty2")));
  // Equal references mean one shared array object, not merely two arrays that are both empty.
  EXPECT_EQ(*e1.Member("_items"), *e2.Member("_items"));
}

TEST(NrbfStream, DictionariesInBothShapes) {
  // An empty dictionary and one with five entries take different shapes in the stream. The view
  // must give a present but empty result for the first, not a missing one, and keep the insertion
  // order for the second.
  for (size_t count : {size_t{0}, size_t{5}}) {
    GraphBuilder b;
    std::vector<std::pair<Value, Value>> entries;
    for (size_t i = 0; i < count; ++i) entries.emplace_back(b.AddString("k" + std::to_string(i)), int32_t(i));
    const MemberType key = MemberType::String(), value = MemberType::Primitive(PrimitiveType::Int32);
    const ObjectRef map = b.AddDictionary(key, value, entries);
    const Graph back = ReadGraph(WriteGraph(b.Finish(map)));
    const GraphView view(back);
    // The dictionary is itself the root here, so its reference is wrapped in a value to be looked
    // up like a member.
    const auto read = view.Dictionary(Value{back.root});
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), count);
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(view.String((*read)[i].first), "k" + std::to_string(i));
      EXPECT_EQ((*read)[i].second, Value{int32_t(i)});
    }
    // A dictionary that holds entries needs a bucket count; one never filled has none.
    EXPECT_EQ(*RootOf(back).Member("HashSize"), Value{int32_t(count == 0 ? 0 : 7)});
  }
}

// Bytes of a hand-made stream.
struct Bytes {
  std::vector<uint8_t> data;
  // The comma operator does the append and then yields the object itself, so that calls can be
  // chained in stream order.
  Bytes& U8(uint8_t b) { return data.push_back(b), *this; }
  // Copies the integer in the host's byte order. The format stores integers little-endian, so the
  // streams come out right on a little-endian host.
  Bytes& I32(int32_t v) {
    uint8_t raw[4];
    std::memcpy(raw, &v, 4);
    data.insert(data.end(), raw, raw + 4);
    return *this;
  }
  // Writes the length as a single byte, which is right up to 127 bytes only: the format keeps
  // seven bits of length per byte and uses the top bit to say that another follows.
  Bytes& Text(const std::string& s) {
    U8(uint8_t(s.size()));
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
  // Record 0 carries the root's id, a header id of -1 and the version 1.0. With the default root,
  // the object given id 1 is what the graph starts from.
  Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  // A system class with one member declared as an object; its value follows.
  Bytes& Holder(int32_t id) { return U8(4).I32(id).Text("H").I32(1).Text("m").U8(2); }
};

TEST(NrbfStream, RefusesBrokenStreams) {
  // The first byte of a record names its kind: 4 and 5 are classes, 6 a string, 9 a reference, 10
  // a null, 11 the end, 13 and 14 null runs with a one-byte or four-byte count, 15 and 16 arrays.
  // In the string length case, FF FF FF FF 0F joins four groups of seven bits and one of four into
  // 0xFFFFFFFF.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", Bytes{}},
      {"no header", Bytes{}.U8(11)},
      {"no end", Bytes{}.Header().Holder(1).U8(10)},
      {"unknown version", Bytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11)},
      {"missing root", Bytes{}.Header(5).Holder(1).U8(10).U8(11)},
      {"dangling reference", Bytes{}.Header().Holder(1).U8(9).I32(99).U8(11)},
      {"id used twice", Bytes{}.Header().Holder(1).U8(6).I32(1).Text("x").U8(11)},
      {"class metadata never described", Bytes{}.Header().U8(1).I32(1).I32(7).U8(11)},
      {"library unknown", Bytes{}.Header().U8(5).I32(1).Text("C").I32(0).I32(3).U8(11)},
      {"unknown record", Bytes{}.Header().Holder(1).U8(0x42).U8(11)},
      {"untyped class record", Bytes{}.Header().U8(2).I32(1).Text("C").I32(0).U8(11)},
      {"bad boolean", Bytes{}.Header().U8(4).I32(1).Text("C").I32(1).Text("b").U8(0).U8(1).U8(2).U8(11)},
      {"bad decimal", Bytes{}.Header().U8(4).I32(1).Text("C").I32(1).Text("d").U8(0).U8(5).Text("1e3").U8(11)},
      {"string length beyond the stream", Bytes{}.Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x0F)},
      {"string length of six bytes", Bytes{}.Header().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0)},
      {"member count beyond the stream", Bytes{}.Header().U8(4).I32(1).Text("C").I32(1'000'000).U8(11)},
      {"negative array length", Bytes{}.Header().U8(16).I32(1).I32(-1).U8(11)},
      {"primitive array beyond the stream", Bytes{}.Header().U8(15).I32(1).I32(1000).U8(8).I32(0).U8(11)},
      {"null run beyond the array", Bytes{}.Header().U8(16).I32(1).I32(3).U8(13).U8(4).U8(11)},
      {"empty null run", Bytes{}.Header().U8(16).I32(1).I32(3).U8(14).I32(0).U8(11)},
      {"huge array of nulls", Bytes{}.Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).U8(11)},
      {"rectangular array", Bytes{}.Header().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(1).U8(10).U8(10).U8(11)},
      {"null run as a member", Bytes{}.Header().Holder(1).U8(13).U8(2).U8(11)},
  };
  // The huge array of nulls agrees with itself: 14 bytes describe 2,147,483,647 elements, so its
  // refusal rests on the reader's limits and not on a mismatch in the stream.
  for (const auto& c : cases) EXPECT_THROW(ReadGraph(c.bytes.data), FormatError) << c.what;
}

TEST(NrbfStream, LimitsNestingAndTotals) {
  // Each holder is the member value of the one before it, and the innermost holds a null. The ids
  // run from 1, so the outermost is the root.
  auto nested = [](int depth) {
    Bytes b;
    b.Header();
    for (int i = 1; i <= depth; ++i) b.Holder(i);
    b.U8(10).U8(11);
    return b.data;
  };
  EXPECT_NO_THROW(ReadGraph(nested(20)));
  // Such a stream is well formed and differs from the accepted one in depth alone, so this pins a
  // nesting limit somewhere from 20 to below 5000.
  EXPECT_THROW(ReadGraph(nested(5000)), FormatError);

  // Three holders with one member value each: 17 bytes of header, 14 per holder and 2 at the end
  // make 61. A limit of 60 bytes or of 2 values is one too low, while a limit of exactly 3 values
  // passes.
  const auto small = nested(3);
  EXPECT_THROW(ReadGraph(small, ReadLimits{.maxBytes = small.size() - 1}), FormatError);
  EXPECT_THROW(ReadGraph(small, ReadLimits{.maxValues = 2}), FormatError);
  EXPECT_NO_THROW(ReadGraph(small, ReadLimits{.maxValues = 3}));
}

TEST(NrbfStream, MalformedUtf8BecomesReplacementCharacters) {
  const std::string bad = "\xEF\xBF\xBD", ascii = "0123456789abcdef";
  // Each byte that belongs to no well-formed character gives one replacement of its own. The cut
  // sequence E2 82 gives two, and the encoded surrogate ED A0 80 gives three.
  const std::pair<std::string, std::string> cases[] = {
      {"a\xC3\xFF\x80", "a" + bad + bad + bad},
      {ascii, ascii},
      {ascii + "\xC3\xA9x\xE2\x82\xAC" + ascii, ascii + "\xC3\xA9x\xE2\x82\xAC" + ascii},  // well-formed after a long run
      {ascii + "\xFFok", ascii + bad + "ok"},
      {ascii.substr(0, 9) + "\xE2\x82", ascii.substr(0, 9) + bad + bad},  // cut at the end
      {"\xF0\x9F\x98\x80" + ascii + "\xED\xA0\x80", "\xF0\x9F\x98\x80" + ascii + bad + bad + bad},  // a surrogate
      {"", ""},
  };
  for (const auto& [raw, text] : cases) {
    // Named and kept for the whole loop body, since a text read in place points into these bytes
    // and a temporary would leave it dangling.
    const std::vector<uint8_t> bytes = Bytes{}.Header().U8(6).I32(1).Text(raw).U8(11).data;
    for (const Texts where : {Texts::Copied, Texts::InStream}) {
      const Graph g = ReadGraph(bytes, {}, where);
      const std::string_view read = std::get<StringObject>(g.objects[g.root.index]).text;
      EXPECT_EQ(read, text) << raw;
      // Only a well-formed text read in place refers into the stream's bytes.
      const auto* at = reinterpret_cast<const uint8_t*>(read.data());
      // An empty text is ruled out first, because where its data pointer leads says nothing about
      // the way it was read.
      const bool inStream = !read.empty() && at >= bytes.data() && at < bytes.data() + bytes.size();
      // A text that needed replacements cannot be a plain view of the stream, so it lies outside
      // the bytes in both modes.
      EXPECT_EQ(inStream, where == Texts::InStream && raw == text && !raw.empty()) << raw;
    }
  }
}

TEST(NrbfStream, ReferencesResolveBackwardForwardAndToThemselves) {
  // Pair 1 refers to itself; its array holds a string read before it, an inline one, a nested holder
  // whose member refers further on, and a reference further on of its own: each reference must land
  // in the object that holds it.
  Bytes b;
  // Library 3 and string 2 come before the root, so the string is already known when the array
  // refers to it.
  b.Header().U8(12).I32(3).Text("Lib").U8(6).I32(2).Text("before");
  // Pair has two object members and belongs to library 3. The first member refers to id 1 while
  // object 1 is still being read.
  b.U8(5).I32(1).Text("Pair").I32(2).Text("self").Text("items").U8(2).U8(2).I32(3).U8(9).I32(1);
  // The array is Pair's second member, written in place. Its four elements are a reference to 2,
  // string 5, holder 6 whose member refers to 7, and a reference to 7.
  b.U8(16).I32(4).I32(4).U8(9).I32(2).U8(6).I32(5).Text("inline").Holder(6).U8(9).I32(7).U8(9).I32(7);
  // String 7 stands at the top level after the whole root, so both references to it stay open
  // until here.
  b.U8(6).I32(7).Text("after").U8(11);
  const Graph g = ReadGraph(b.data);
  const GraphView view(g);
  const ClassObject& pair = view.Root("Pair");
  EXPECT_EQ(*pair.Member("self"), Value{g.root});
  const auto& items = std::get<ArrayObject>(At(g, *pair.Member("items"))).items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(view.String(items[0]), "before");
  EXPECT_EQ(view.String(items[1]), "inline");
  EXPECT_EQ(view.String(*view.Class(items[2], "H")->Member("m")), "after");
  EXPECT_EQ(view.String(items[3]), "after");
}

TEST(NrbfStream, AnyIdAWriterChoosesResolves) {
  // Ids far beyond the stream's size and negative ones, referred to before they are defined.
  for (const int32_t id : {2, -5, 70'000, -2'000'000'000, 2'147'483'647}) {
    // The root has id 9, which none of the tried ids equals. Its member refers to the id first,
    // and the string that defines the id follows.
    const Graph g = ReadGraph(Bytes{}.Header(9).Holder(9).U8(9).I32(id).U8(6).I32(id).Text("far").U8(11).data);
    EXPECT_EQ(std::get<StringObject>(At(g, RootOf(g).values[0])).text, "far") << id;
  }
  for (const int32_t id : {3, -3, 70'000}) {
    // The first string is the holder's member value and the second stands at the top level. No
    // record refers to the id, so the repeated definition alone must cause the refusal.
    const auto twice = Bytes{}.Header().Holder(1).U8(6).I32(id).Text("a").U8(6).I32(id).Text("b").U8(11).data;
    EXPECT_THROW(ReadGraph(twice), FormatError) << id;
  }
}

}  // namespace
