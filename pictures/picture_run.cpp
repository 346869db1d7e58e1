#include "pictures/picture_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <new>

#include "core/program_folder.h"
#include "pictures/picture_message.h"

extern char** environ;

namespace vopralis {

namespace {

constexpr char kHelperName[] = "vopralis-picture";

QString damaged() { return QStringLiteral("файл поврежден или имеет неверный формат"); }
QString tooLarge() { return QStringLiteral("рисунок слишком велик"); }

}  // namespace

QString PictureHelperPath() {
    return ProgramFolderFile(QLatin1String(kHelperName),
                             QStringLiteral(VOPRALIS_PICTURE_HELPER_BUILT));
}

PictureRun::PictureRun(const QString& path, int maxSide)
    : m_path(path), m_timeoutMs(PictureTimeoutMs()) {
    m_clock.start();
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        finish(PictureFailure(path, QStringLiteral("неизвестное расширение файла")));
        return;
    }
    m_format = *format;
    // Without blocking: a FIFO named like a picture would otherwise wait for a writer.
    const int fileFd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fileFd < 0 || fstat(fileFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool noAccess = fileFd < 0 && errno == EACCES;
        if (fileFd >= 0) close(fileFd);
        finish(PictureFailure(path, noAccess ? QStringLiteral("нет доступа к файлу")
                                             : QStringLiteral("файл не найден")));
        return;
    }
    if (info.st_size > MaxPictureFileBytes(m_format)) {
        close(fileFd);
        finish(PictureFailure(path, QStringLiteral("файл слишком велик")));
        return;
    }
    start(fileFd, maxSide);
    close(fileFd);
}

PictureRun::~PictureRun() { stopHelper(); }

void PictureRun::start(int fileFd, int maxSide) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        finish(PictureFailure(m_path, QStringLiteral("недостаточно системных ресурсов")));
        return;
    }
    // Only the program's end waits for nothing; the helper writes as to any pipe.
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    const QByteArray helper = QFile::encodeName(PictureHelperPath());
    const QByteArray side = QByteArray::number(maxSide);
    char* argv[] = {const_cast<char*>(kHelperName), const_cast<char*>(PictureFormatName(m_format)),
                    const_cast<char*>(side.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // The helper's input is the file itself, which must block like any file would.
    fcntl(fileFd, F_SETFL, fcntl(fileFd, F_GETFL) & ~O_NONBLOCK);
    const int spawned = posix_spawn(&m_pid, helper.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    m_readFd = pipeFds[0];
    if (spawned != 0) {
        m_pid = -1;
        finish(PictureFailure(m_path, QStringLiteral("не найдена программа %1 для чтения рисунков")
                                          .arg(QLatin1String(kHelperName))));
    }
}

int PictureRun::remainingMs() const {
    return int(std::max<qint64>(0, m_timeoutMs - m_clock.elapsed()));
}

void PictureRun::readAvailable() {
    while (!m_done) {
        // The header comes first; then the whole message is read into room made once.
        const qsizetype want =
            m_expected < 0 ? kPictureHeaderBytes - m_output.size() : m_expected - m_output.size();
        if (want == 0) {
            // More than a whole message is as wrong as less.
            char extra;
            const ssize_t got = read(m_readFd, &extra, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN) return;
            if (got == 0)
                finishFromOutput();
            else
                finish(PictureFailure(m_path, damaged()));
            return;
        }
        const qsizetype at = m_output.size();
        m_output.resize(at + want);
        const ssize_t got = read(m_readFd, m_output.data() + at, size_t(want));
        m_output.resize(at + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;
        if (got <= 0) {
            finishFromOutput();
            return;
        }
        if (m_expected < 0 && m_output.size() == kPictureHeaderBytes) {
            const std::optional<qsizetype> size = PictureMessageSize(m_output, kMaxRasterPixels);
            if (!size) {
                finish(PictureFailure(m_path, damaged()));
                return;
            }
            m_expected = *size;
            try {
                m_output.reserve(m_expected);
            } catch (const std::bad_alloc&) {
                finish(PictureFailure(m_path, tooLarge()));
                return;
            }
        }
    }
}

void PictureRun::checkTime() {
    if (!m_done && remainingMs() == 0) finish(PictureFailure(m_path, damaged()));
}

void PictureRun::finishFromOutput() {
    const std::optional<PictureMessage> message = DecodePictureMessage(m_output, kMaxRasterPixels);
    m_output.clear();
    if (!message) {
        finish(PictureFailure(m_path, damaged()));
    } else if (message->outcome == PictureOutcome::TooLarge) {
        finish(PictureFailure(m_path, tooLarge()));
    } else if (message->outcome != PictureOutcome::Decoded) {
        finish(PictureFailure(m_path, damaged()));
    } else {
        finish({message->image, {}, message->fullSize});
    }
}

void PictureRun::finish(const PictureResult& result) {
    m_result = result;
    m_done = true;
    stopHelper();
}

void PictureRun::stopHelper() {
    if (m_readFd >= 0) {
        close(m_readFd);
        m_readFd = -1;
    }
    if (m_pid > 0) {
        // Whatever the helper still does is of no use now; killed, it ends at once.
        kill(m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
}

}  // namespace vopralis
