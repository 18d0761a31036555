// KDE's plasma-localerc read and followed whatever stands at its path: anything but a
// small regular file counts as absent at once, and the next change is followed as usual;
// a configuration folder that appears after start is followed too.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "qt/desktop_formats.h"
#include "tests/support/qt_try.h"

namespace {

using tallbrio::DesktopFormats;
using tallbrio::DesktopFormatsWatch;

// Replaces `path` by a file of `text`, by a rename as configuration writers do.
void WriteByRename(const QString& path, const QByteArray& text) {
    QFile file(path + QStringLiteral(".new"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), text.size());
    file.close();
    QVERIFY(::rename(QFile::encodeName(file.fileName()).constData(),
                     QFile::encodeName(path).constData()) == 0);
}

// Ends the test program with a failure when a test function is still busy after a while:
// a read that blocks, on a FIFO or a device, must fail the test, not hang the suite.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              if (!stopped_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
                  std::fprintf(stderr, "FAIL: %s did not return\n", QTest::currentTestFunction());
                  std::fflush(stdout);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        stopped_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool done_ = false;
    std::thread thread_;
};

// Runs the event loop until `done` holds, for at most 5 s, answering each event as it comes:
// QTest::qWaitFor sleeps between its looks, and another thread's writes would all be over
// before the watch saw the first of them.
template <class Done> bool Follow(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// One key of [Formats] as the watch has it now; empty when there is none.
std::string Key(const DesktopFormatsWatch& watch, const char* key) {
    const auto found = watch.Current().kdeFormats.find(key);
    return found == watch.Current().kdeFormats.end() ? std::string() : found->second;
}

} // namespace

class DesktopFormatsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // KDE's file alone: no GSettings in these tests.
        qunsetenv("GSETTINGS_BACKEND");
        qunsetenv("XDG_CURRENT_DESKTOP");
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        QFile::remove(File());
        QDir(File()).removeRecursively();
        watchdog_ = std::make_unique<Watchdog>();
    }
    void cleanup() { watchdog_.reset(); }

    void anythingButASmallRegularFileIsAbsent_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"FIFO", "symlink to /dev/zero", "folder", "larger than 64 KiB", "unreadable"})
            QTest::newRow(kind) << QString(kind);
    }
    void anythingButASmallRegularFileIsAbsent() {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(File());
        if (kind == QLatin1String("FIFO")) {
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("symlink to /dev/zero")) {
            QVERIFY(::symlink("/dev/zero", path.constData()) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(File()));
        } else if (kind == QLatin1String("larger than 64 KiB")) {
            // A valid section first, then comment lines past the bound.
            WriteByRename(File(), "[Formats]\nLANG=de_DE.UTF-8\n" + QByteArray(70000, '#'));
        } else {
            WriteByRename(File(), "[Formats]\nLANG=de_DE.UTF-8\n");
            QVERIFY(::chmod(path.constData(), 0) == 0);
            if (::access(path.constData(), R_OK) == 0)
                QSKIP("this user reads files of any mode");
        }

        DesktopFormatsWatch watch;
        QCOMPARE(watch.Read(), DesktopFormats{});

        // The next real file is followed as usual.
        watch.Start();
        QSignalSpy changed(&watch, &DesktopFormatsWatch::changed);
        QFile::remove(File());
        QDir(File()).removeRecursively();
        WriteByRename(File(), "[Formats]\nLANG=de_DE.UTF-8\n");
        TALLBRIO_TRY_COMPARE(Key(watch, "LANG"), std::string("de_DE.UTF-8"));
        QVERIFY(!changed.isEmpty());

        // And replaced by a FIFO again while the watch runs: absent, without waiting.
        QFile::remove(File());
        QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(watch.Current().kdeFormats.empty(), 5000);
    }

    void aBoundedFileIsReadWhole() {
        const QByteArray text = "[Formats]\nLC_NUMERIC=nb_NO.UTF-8\n" + QByteArray(60000, '#');
        WriteByRename(File(), text);
        const std::optional<std::string> read = tallbrio::ReadSettingsFile(File());
        QVERIFY(read.has_value());
        QVERIFY(*read == text.toStdString());
    }

    // GLib's own files, which it opens itself: only a small regular file or nothing at all
    // is left to it.
    void onlyASmallRegularFileIsSafeForGlib_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("safe");
        QTest::newRow("nothing there") << QStringLiteral("nothing") << true;
        QTest::newRow("a small file") << QStringLiteral("small") << true;
        QTest::newRow("a link to a small file") << QStringLiteral("link to small") << true;
        QTest::newRow("4 MiB") << QStringLiteral("4 MiB") << true;
        QTest::newRow("a byte over 4 MiB") << QStringLiteral("4 MiB + 1") << false;
        QTest::newRow("a FIFO") << QStringLiteral("FIFO") << false;
        QTest::newRow("a link to /dev/zero") << QStringLiteral("link to /dev/zero") << false;
        QTest::newRow("a folder") << QStringLiteral("folder") << false;
        QTest::newRow("a link to itself") << QStringLiteral("loop") << false;
    }
    void onlyASmallRegularFileIsSafeForGlib() {
        QFETCH(QString, kind);
        QFETCH(bool, safe);
        const QByteArray path = QFile::encodeName(File());
        const QByteArray small = path + ".small";
        WriteByRename(File() + QStringLiteral(".small"), "[org/gnome/system/locale]\n");
        if (kind == QLatin1String("small")) {
            WriteByRename(File(), "[org/gnome/system/locale]\nregion='de_DE.UTF-8'\n");
        } else if (kind == QLatin1String("link to small")) {
            QVERIFY(::symlink(small.constData(), path.constData()) == 0);
        } else if (kind.startsWith(QLatin1String("4 MiB"))) {
            WriteByRename(File(), "");
            const off_t size = off_t{4} * 1024 * 1024 + (kind.endsWith(QLatin1Char('1')) ? 1 : 0);
            QVERIFY(::truncate(path.constData(), size) == 0); // sparse: no room taken
        } else if (kind == QLatin1String("FIFO")) {
            QVERIFY(::mkfifo(path.constData(), 0600) == 0);
        } else if (kind == QLatin1String("link to /dev/zero")) {
            QVERIFY(::symlink("/dev/zero", path.constData()) == 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(File()));
        } else if (kind == QLatin1String("loop")) {
            QVERIFY(::symlink(path.constData(), path.constData()) == 0);
        }
        QCOMPARE(tallbrio::SettingsFileSafe(File()), safe);
        QFile::remove(File() + QStringLiteral(".small"));
    }

    // A new user's configuration folder, made after the program started, levels deep.
    void aFolderThatAppearsLaterIsFollowed_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("the folder") << QStringLiteral("config");
        QTest::newRow("the folder and its parent") << QStringLiteral("home/user/.config");
    }
    void aFolderThatAppearsLaterIsFollowed() {
        QFETCH(QString, missing);
        const QString folder = config_.path() + QLatin1Char('/') + missing;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        DesktopFormatsWatch watch;
        QCOMPARE(watch.Read(), DesktopFormats{});
        watch.Start();
        QVERIFY(QDir().mkpath(folder));
        WriteByRename(folder + QStringLiteral("/plasma-localerc"),
                      "[Formats]\nLC_TIME=en_US.UTF-8\n");
        TALLBRIO_TRY_COMPARE(Key(watch, "LC_TIME"), std::string("en_US.UTF-8"));

        // Removed and made anew: followed again.
        QVERIFY(QDir(folder).removeRecursively());
        TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(watch.Current().kdeFormats.empty(), 5000);
        QVERIFY(QDir().mkpath(folder));
        WriteByRename(folder + QStringLiteral("/plasma-localerc"),
                      "[Formats]\nLC_TIME=nb_NO.UTF-8\n");
        TALLBRIO_TRY_COMPARE(Key(watch, "LC_TIME"), std::string("nb_NO.UTF-8"));
    }

    // The program reads the settings first and starts the watch once its window is being
    // made: what is written in between is told once the event loop runs.
    void aFileWrittenBeforeTheWatchStartsIsTold() {
        const QString folder = config_.path() + QStringLiteral("/later/.config");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
        DesktopFormatsWatch watch;
        QCOMPARE(watch.Read(), DesktopFormats{});
        QVERIFY(QDir().mkpath(folder));
        WriteByRename(folder + QStringLiteral("/plasma-localerc"),
                      "[Formats]\nLC_NUMERIC=de_DE.UTF-8\n");
        watch.Start();
        QSignalSpy changed(&watch, &DesktopFormatsWatch::changed);
        TALLBRIO_TRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 5000);
        QCOMPARE(Key(watch, "LC_NUMERIC"), std::string("de_DE.UTF-8"));
    }

    // Three missing levels and the file made from another thread while the watch is started
    // and while the event loop runs, at a different pace each round, so that some rounds land
    // between the watch's look at the paths and its watches; then the file edited in place.
    void foldersMadeWhileTheWatchIsPlacedAreFollowed() {
        for (int round = 0; round < 20; ++round) {
            const QString base = config_.path() + QStringLiteral("/round%1").arg(round);
            QVERIFY(QDir().mkpath(base));
            const QString folder = base + QStringLiteral("/home/user/.config");
            const QString file = folder + QStringLiteral("/plasma-localerc");
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder));
            DesktopFormatsWatch watch;
            QCOMPARE(watch.Read(), DesktopFormats{});
            const auto pace = std::chrono::microseconds(round / 2 * 20);
            const auto make = [&] {
                const auto spin = [pace] {
                    const auto until = std::chrono::steady_clock::now() + pace;
                    while (std::chrono::steady_clock::now() < until) {
                    }
                };
                for (const char* level : {"/home", "/home/user", "/home/user/.config"}) {
                    ::mkdir(QFile::encodeName(base + QLatin1String(level)).constData(), 0700);
                    spin();
                }
                QFile next(file + QStringLiteral(".new"));
                if (next.open(QIODevice::WriteOnly))
                    next.write("[Formats]\nLC_TIME=en_US.UTF-8\n");
                next.close();
                ::rename(QFile::encodeName(next.fileName()).constData(),
                         QFile::encodeName(file).constData());
            };
            // Odd rounds from before the watches exist, even ones once the event loop runs.
            std::jthread writer;
            if (round % 2 == 1)
                writer = std::jthread(make);
            watch.Start();
            if (round % 2 == 0)
                writer = std::jthread(make);
            QVERIFY2(Follow([&] { return Key(watch, "LC_TIME") == "en_US.UTF-8"; }),
                     qPrintable(QStringLiteral("round %1: the new file was missed").arg(round)));
            writer.join();

            QFile inPlace(file);
            QVERIFY(inPlace.open(QIODevice::WriteOnly | QIODevice::Truncate));
            inPlace.write("[Formats]\nLC_TIME=nb_NO.UTF-8\n");
            inPlace.close();
            TALLBRIO_TRY_COMPARE(Key(watch, "LC_TIME"), std::string("nb_NO.UTF-8"));
        }
    }

private:
    QString File() const { return config_.path() + QStringLiteral("/plasma-localerc"); }

    QTemporaryDir config_;
    std::unique_ptr<Watchdog> watchdog_;
};

QTEST_GUILESS_MAIN(DesktopFormatsTest)
#include "desktop_formats_test.moc"
