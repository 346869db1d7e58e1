// Runs a fuzz target over the seeds kept for it (fuzz/seeds/<target>/), each once, as
// libFuzzer would at the start of a run: every input that a run ever found at fault stays
// fixed. The target traps (abort) on a broken rule, which ends this program and fails the test.

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    const QDir seeds(QStringLiteral(VOPRALIS_FUZZ_SEEDS));
    const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "no seeds in %s\n", VOPRALIS_FUZZ_SEEDS);
        return 1;
    }
    for (const QString& name : names) {
        QFile file(seeds.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::printf("%s\n", qPrintable(name));
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               std::size_t(bytes.size()));
    }
    std::printf("%lld seeds\n", static_cast<long long>(names.size()));
    return 0;
}
