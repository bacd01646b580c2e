#pragma once
// Compile-time sorting of the save's member types into the shapes the file gives them. Used by the
// save file's encoder and decoder only.
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/save/save_schema.hpp"

namespace data::save_types {

template <class T>
inline constexpr bool IsOptional = false;
template <class T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool IsList = false;
template <class T>
inline constexpr bool IsList<std::vector<T>> = true;

template <class T>
inline constexpr bool IsMap = false;
template <class K, class V>
inline constexpr bool IsMap<std::map<K, V>> = true;

// Written as a raw primitive value.
template <class T>
inline constexpr bool IsPrimitive =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, platform::nrbf::Decimal> || std::is_same_v<T, engine::DateTime>;

// A fresh record as reading makes it: the constructor does not run.
template <class T>
T Blank() {
  if constexpr (std::is_same_v<T, SaveData>) return SaveData::Blank();
  else return T{};
}

}  // namespace data::save_types
