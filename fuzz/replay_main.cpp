

// Replays a fuzz target over every file in the folders given, the way the
// test suite keeps the inputs that once made a target fail: the target aborts
// when a property breaks, and an input slower than the limit fails here.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Far above what any input takes, even in a debug or sanitizer build.
constexpr qint64 kSlowInputMs = 5000;

} // namespace

int main(int argc, char* argv[])
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir folder(QString::fromLocal8Bit(argv[i]));
        for (const QFileInfo& input : folder.entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(input.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(input.filePath()), qPrintable(file.errorString()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            QElapsedTimer timer;
            timer.start();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            if (timer.elapsed() > kSlowInputMs) {
                std::fprintf(stderr, "%s: took %lld ms, more than %lld ms\n", qPrintable(input.filePath()),
                             timer.elapsed(), kSlowInputMs);
                return 1;
            }
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // No input at all means the folders are wrong, not that every input passed.
    return replayed > 0 ? 0 : 1;
}
