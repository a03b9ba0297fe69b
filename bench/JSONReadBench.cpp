// The reader of JSON from outside (MCP lines, the preferences file, service answers) beside the
// library's plain parse of the same bytes, over 1 MiB lines of three shapes: nested far deeper
// than the reader keeps, a wide array of empty objects, and a wide object of keys each holding
// one. Each should read within a small multiple of the plain parse, so that a line's cost grows
// with its length and not with its square.
#include "Records/JSONCoding.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace tallisk::bench {
namespace {

constexpr std::size_t kLine = 1024 * 1024;

enum Shape { deep, wideArray, wideObject };

std::string line(Shape shape)
{
    std::string text;
    switch (shape) {
    case deep: {
        const std::string head = R"({"jsonrpc":"2.0","id":1,"method":"ping","params":)";
        const std::size_t levels = (kLine - head.size() - 1) / 2;
        text = head + std::string(levels, '[') + std::string(levels, ']') + "}";
        break;
    }
    case wideArray:
        text = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"arguments":{"x":[{})";
        while (text.size() + 8 < kLine)
            text += ",{}";
        text += "]}}}";
        break;
    case wideObject:
        text = "{";
        for (std::size_t key = 0; text.size() + 16 < kLine; ++key)
            text += (key ? ",\"" : "\"") + std::to_string(key) + "\":{}";
        text += "}";
        break;
    }
    return text;
}

void boundedRead(benchmark::State& state)
{
    const auto text = line(static_cast<Shape>(state.range(0)));
    for (auto _ : state) {
        auto read = parseBoundedJSON(text);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void plainParse(benchmark::State& state)
{
    const auto text = line(static_cast<Shape>(state.range(0)));
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// 0: deep, 1: wide array of objects, 2: wide object of objects.
BENCHMARK(boundedRead)->DenseRange(deep, wideObject)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParse)->DenseRange(deep, wideObject)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
