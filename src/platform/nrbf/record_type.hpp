#pragma once
// The record kinds of an MS-NRBF stream, as their first byte names them.
#include <cstdint>

namespace platform::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// DateTime values are 62 bits of ticks with the kind in the top two bits.
inline constexpr uint64_t DateTimeTicksMask = (uint64_t(1) << 62) - 1;

}  // namespace platform::nrbf
