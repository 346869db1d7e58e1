#pragma once

// Before the application of a benchmark of the editor window: the offscreen platform unless
// another is named, and a data folder of the run for what the editor keeps there (recovery
// copies, the personal word list), which lives as long as `dataHome`.

#include <QTemporaryDir>
#include <QtGlobal>

namespace vopralis::bench {

inline void PrepareWindowBenchmark(const QTemporaryDir& dataHome) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
}

}  // namespace vopralis::bench
