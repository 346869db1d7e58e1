#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <functional>

namespace vopralis {

// Runs an action inside the application's event loop; true when it asked the program to
// end. (QCoreApplication::exec, unlike a local loop, can run again after an exit.)
inline bool EndsProgram(const std::function<void()>& action) {
    QTimer::singleShot(0, qApp, [&] {
        action();
        // Runs only when the action did not end the loop.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
    });
    return QCoreApplication::exec() == 0;
}

}  // namespace vopralis
