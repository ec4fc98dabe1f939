// Throughput of the two passes the main window makes over the grade text on
// every recalculation, beside a plain memchr scan of the same buffer: the
// scan reads every byte once and does nothing else, so it is the memory
// bandwidth floor the core passes are measured against.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "core/average.h"
#include "core/grade_keys.h"

namespace {

// A valid grade text of `length` random grades 1..6; the same seed every run
// so that every program measures the same bytes.
const std::string& GradeText(std::size_t length)
{
    static std::map<std::size_t, std::string> texts;
    std::string& text = texts[length];
    if (text.size() != length) {
        std::mt19937 random(20240601u);
        std::uniform_int_distribution<int> grade(1, 6);
        text.resize(length);
        for (char& c : text)
            c = static_cast<char>('0' + grade(random));
    }
    return text;
}

void MemchrScan(benchmark::State& state)
{
    const std::string& text = GradeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // '9' never occurs in a grade text, so the whole buffer is read.
        const void* found = std::memchr(text.data(), '9', text.size());
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void FormatAverage(benchmark::State& state)
{
    const std::string& text = GradeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string result = core::FormatAverage(text, "2", true, ",");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void CountGrades(benchmark::State& state)
{
    const std::string& text = GradeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        core::GradeTallies tallies = core::CountGrades(text);
        benchmark::DoNotOptimize(tallies);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// 10^3 stays in L1, 10^5 in L2, 10^7 goes beyond L2 (into L3 or memory).
void Lengths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1'000)->Arg(100'000)->Arg(10'000'000);
}

}  // namespace

BENCHMARK(MemchrScan)->Apply(Lengths);
BENCHMARK(FormatAverage)->Apply(Lengths);
BENCHMARK(CountGrades)->Apply(Lengths);

BENCHMARK_MAIN();
