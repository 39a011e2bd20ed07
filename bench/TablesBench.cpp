// Loading the 43 tables against simdjson's plain parse of the same bytes
// (the limit a loader on that parser can reach), on the checked-in content
// and on a generated set 100 times larger, to show the cost grows linearly.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "engine/content/Resources.h"
#include "tables/ConfigTables.h"

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// Tells at compile time whether a table type is a KeyedTable, whatever its key field. Scaled needs
// this because it names T::KeyField.
template <class T>
struct IsKeyed : std::false_type {};
template <auto K>
struct IsKeyed<KeyedTable<K>> : std::true_type {};

// The empty probe serves only to list the table paths. A missing file throws, so no benchmark runs
// on a smaller set.
Texts ContentTexts() {
    const engine::Resources resources(engine::Resources::DefaultRoots());
    Texts texts;
    ConfigTables probe;
    probe.ForEachTable([&](std::string_view, std::string_view path, auto&) {
        auto text = resources.LoadText(path);
        if (!text) throw std::runtime_error("missing table " + std::string(path));
        texts.emplace(std::string(path), std::move(*text));
    });
    return texts;
}

// `copies` copies of every row; keys of keyed tables renumbered so each copy stays unique.
Texts Scaled(const Texts& base, int copies) {
    Texts texts;
    ConfigTables probe;
    probe.ForEachTable([&](std::string_view, std::string_view path, auto& table) {
        using T = std::decay_t<decltype(table)>;
        // Relies on base holding every path that ForEachTable names, which ContentTexts ensures.
        const auto rows = nlohmann::json::parse(base.find(path)->second);
        nlohmann::json out = nlohmann::json::array();
        for (int k = 0; k < copies; ++k)
            for (size_t i = 0; i < rows.size(); ++i) {
                nlohmann::json row = rows[i];
                if constexpr (IsKeyed<T>::value) {
                    const std::string key(FieldName(T::KeyField));
                    if (k > 0 && row.contains(key)) {
                        // Copy 0 keeps its keys. In copy 2 the text key "a" becomes "a#2"; in copy
                        // 3 the number key of row 7 becomes 1,000,300,007. That stays unique with
                        // fewer than 100,000 rows per table and original keys below 1,000,000,000,
                        // and at 100 copies it still fits a 32-bit int.
                        if (row[key].is_string()) row[key] = row[key].template get<std::string>() + "#" + std::to_string(k);
                        else row[key] = 1'000'000'000 + k * 100'000 + static_cast<int>(i);
                    }
                }
                out.push_back(std::move(row));
            }
        texts.emplace(std::string(path), out.dump());
    });
    return texts;
}

// The first call builds both sets, whichever scale is asked for; any scale but 1 returns the large
// one. Callers ask before their timed loop, so building is not measured.
const Texts& Set(int scale) {
    static const Texts one = ContentTexts();
    static const Texts hundred = Scaled(one, 100);
    return scale == 1 ? one : hundred;
}

int64_t Bytes(const Texts& texts) {
    int64_t bytes = 0;
    for (const auto& [path, text] : texts) bytes += static_cast<int64_t>(text.size());
    return bytes;
}

void BM_LoadAllTables(benchmark::State& state) {
    const Texts& texts = Set(static_cast<int>(state.range(0)));
    const TableSource source = [&](std::string_view path) -> std::optional<std::string> {
        // Hands out a copy of the text, so copying is part of the measured load.
        return texts.find(path)->second;
    };
    ConfigTables tables;
    for (auto _ : state) {
        // Start-up loads into empty tables; freeing the last round is not part of it.
        state.PauseTiming();
        tables.Clear();
        state.ResumeTiming();
        // A true result means failure.
        if (tables.Load(source)) state.SkipWithError("the tables did not load");
        benchmark::DoNotOptimize(tables.ItemCfg.data());
    }
    state.SetBytesProcessed(state.iterations() * Bytes(texts));
}
BENCHMARK(BM_LoadAllTables)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SimdjsonPlainParse(benchmark::State& state) {
    const Texts& texts = Set(static_cast<int>(state.range(0)));
    // Kept across rounds, so its buffers are reused and later parses need not allocate them again.
    simdjson::dom::parser parser;
    for (auto _ : state)
        for (const auto& [path, text] : texts) {
            simdjson::dom::element root;
            // get returns an error code, 0 on success. root points into the parser's memory and
            // holds only until the next parse.
            if (parser.parse(text.data(), text.size()).get(root)) state.SkipWithError("not JSON");
            benchmark::DoNotOptimize(root);
        }
    state.SetBytesProcessed(state.iterations() * Bytes(texts));
}
BENCHMARK(BM_SimdjsonPlainParse)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
