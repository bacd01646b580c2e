/*
 * Times two pieces of content work: parsing the JSON shipped with the assets, and turning amounts
 * into display text. The parse benchmark reads the file once before its loop, so disk time stays
 * out of the result, and it reports bytes of JSON per second. The formatting benchmark needs no
 * file, as it builds a small translation table in memory.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data/content_reader.hpp"
#include "data/number_helper.hpp"

namespace game {
namespace {

std::string BuiltInText() {
  std::ifstream in(std::string(CHOPTAP_TEST_ASSETS) + "/data.json", std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void ParseBuiltInContent(benchmark::State& state) {
  const std::string text = BuiltInText();
  for (auto _ : state) {
    auto result = ContentReader::Read(text);
    if (result.status != ContentReadStatus::Ok) state.SkipWithError(result.message.c_str());
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseBuiltInContent)->Unit(benchmark::kMillisecond);

// 100,000 amounts spread over every range, from single coins to far beyond the named sizes.
void Format100000Amounts(benchmark::State& state) {
  TranslationTable table;
  table["en"] = {{"m", "M"}, {"b", "B"}, {"t", "T"}};
  GameTranslations translations;
  translations.Install(&table);
  const std::vector<std::string> names = {"m", "b", "t"};
  for (auto _ : state) {
    double amount = 0.5;
    for (int i = 0; i < 100000; ++i) {
      auto formatted = NumberHelper::FormatNumber(amount, &names, &translations);
      benchmark::DoNotOptimize(NumberHelper::ReturnFormattedNumber(formatted, 70, true));
      // Growing by 37% a step, the amount passes 1e30 after 222 steps and restarts at 0.5, so
      // 100,000 calls make about 448 sweeps.
      amount = amount > 1e30 ? 0.5 : amount * 1.37;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100000);
}
BENCHMARK(Format100000Amounts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
