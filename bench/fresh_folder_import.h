#pragma once

// The timing loop of an import that writes pictures: each into a fresh pictures folder,
// whose making and removal are not timed.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "exchange/import_conversion.h"

namespace vopralis::bench {

template <typename Import>
void TimeImportsIntoFreshFolders(benchmark::State& state, Import import) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target;
        ImportOptions options;
        options.picturesFolder = target.path();
        state.ResumeTiming();
        import(options);
        state.PauseTiming();
        target.remove();
        state.ResumeTiming();
    }
}

}  // namespace vopralis::bench
