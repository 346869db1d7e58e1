# Runs the check for Linux-only calls on a small tree of its own (a platform folder core/, a
# floor document/ above it, tests/), each time with one use planted in it, and expects the
# check to fail with that use's exact line; the tree as it is, and the uses where they are
# free, pass.
#
#   cmake -DCHECK=check-linux-calls.cmake -DWORK=folder -P planted_linux_calls.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# The tree as it is: POSIX in core/ and in the tests; in document/ only names that merely
# look alike (members, namespaced and longer names, comments, other strings).
macro(fresh_tree name)
    set(tree ${WORK}/${name})
    file(REMOVE_RECURSE ${tree})
    file(WRITE ${tree}/layers.cmake [[
set(VOPRALIS_LAYERS core document)
set(VOPRALIS_FREE_FOLDERS tests)
]])
    file(WRITE ${tree}/core/system.cpp [[
#include <sys/stat.h>
#include <unistd.h>

bool isFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && geteuid() != 0;
}
]])
    file(WRITE ${tree}/document/reader.cpp [[
#include <QFile>
// #include <unistd.h>, fstat(fd) and "/proc/" in a comment
#include "core/system.h"

// flock() and "/usr/share" are core's.
bool readAll(QFile& file, Process& process) {
    process.kill();
    const bool statistics = restat(file) && file.stat() && std::signal(2, nullptr);
    return statistics && file.open(QIODevice::ReadOnly) && QString("HOMEWORK") != "/usr";
}
]])
    file(WRITE ${tree}/tests/test_reader.cpp [[
#include <unistd.h>

int main() { return getpid() > 0 && std::getenv("HOME") ? 0 : 1; }
]])
endmacro()

include(${CMAKE_CURRENT_LIST_DIR}/expect_check.cmake)

# A fresh tree with `text` at the end of document/reader.cpp, whose one fault is `expected`.
function(expect_planted name text expected)
    fresh_tree(${name})
    file(APPEND ${tree}/document/reader.cpp "${text}")
    expect_check(${name} "${expected}: keep it to core/, pictures/, spelling/ or platform/ (docs/windows.md)")
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

fresh_tree(clean)
expect_check(clean "")

expect_planted(header "  #  include <sys/file.h>\n"
    "document/reader.cpp:11: <sys/file.h> is Linux-only")
expect_planted(bare_call "bool locked(int fd) { return flock(fd, 2) == 0; }\n"
    "document/reader.cpp:11: flock() is Linux-only")
expect_planted(global_call "\nvoid keep(int fd) {\n    ::fchown (fd, 0, 0);\n}\n"
    "document/reader.cpp:13: fchown() is Linux-only")
expect_planted(path "const char* kLimits = \"/proc/self/limits\";\n"
    "document/reader.cpp:11: the path \"/proc/...\" is Linux's")
expect_planted(variable "QString runtime() { return qgetenv(\"XDG_RUNTIME_DIR\"); }\n"
    "document/reader.cpp:11: the variable XDG_RUNTIME_DIR is Linux's")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
