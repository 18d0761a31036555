// Throughput of the core's hot paths, beside the C library's own %.15Lg as a reference.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/calculator.h"
#include "core/number_text.h"

namespace {

// The index cycles through the five texts, so each pass parses another shape of input: plain,
// negative, trailing letters, hexadecimal, leading blanks. The modulus must match the number of
// texts.
void ParseOperandBench(benchmark::State& state) {
    const char* texts[] = {"42", "-2147483648", "12abc", "$FFFFFFFF", "   007"};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tallbrio::ParseOperand(texts[i++ % 5]));
}
BENCHMARK(ParseOperandBench)->Name("ParseOperand");

void GeneralTextBench(benchmark::State& state) {
    long double value = 1.0L / 3.0L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tallbrio::GeneralText(value, ','));
        // Moves to a new value each pass (0.333..., 1.333..., 2.333...), so the timing covers
        // changing digits. SnprintfReference steps the same way, which keeps the two comparable.
        value += 1.0L;
    }
}
BENCHMARK(GeneralTextBench)->Name("GeneralText");

void SnprintfReference(benchmark::State& state) {
    long double value = 1.0L / 3.0L;
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
        value += 1.0L;
    }
}
BENCHMARK(SnprintfReference)->Name("snprintf(\"%.15Lg\")");

void Button5ClickBench(benchmark::State& state) {
    tallbrio::TRegionalFormats formats;
    formats.DecimalMark = ',';
    tallbrio::TCalcDisplay display;
    display.Edit1 = '1';
    display.Edit2 = '7';
    // Puts "/" in Label1 before timing. Without it Button5Click would match no operator and
    // compute nothing.
    tallbrio::Button6Click(display);
    for (auto _ : state) {
        tallbrio::Button5Click(display, formats);
        benchmark::DoNotOptimize(display.Edit3);
    }
}
BENCHMARK(Button5ClickBench)->Name("Button5Click (1 / 7)");

} // namespace

BENCHMARK_MAIN();
