// The program's start as the user waits it: from the process started to the
// first paint of the login window (the client started without a user, so it
// asks for one), against a Qt hello world's start to its first paint. Each
// is this program started again in a mode of its own (--hello, --login),
// which reports its first paint as the window's own paint event arrives;
// the time is the parent's, from the start of the process to that report.
// Figure to reach: the login window within 1.2 times the hello world.
// On a machine shared with other work the starts of one kind run one after
// another meet different loads, and a slow start or two moves a mean far:
// BM_StartsInTurn starts the two in turn and compares their medians.
// Run headless: QT_QPA_PLATFORM=offscreen build/bin/start_bench

#include "component_libraries.h"
#include "mdl_main.h"
#include "program_icon.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Reports the first paint of a widget of the named top-level window (any
// window when empty) and ends the process there.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const char* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QWidget* top = static_cast<QWidget*>(watched)->window();
            if (!*window_ || top->objectName() == QLatin1String(window_)) {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            }
        }
        return false;
    }

private:
    const char* window_;
};

int helloWorld(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint seen("");
    app.installEventFilter(&seen);
    QLabel label(QStringLiteral("Hello world"));
    label.show();
    return app.exec();
}

// The program's own start (app/main.cpp), up to the login window.
int programStart(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaint seen("frm_password");
    app.installEventFilter(&seen);
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(veltra::programIcon());
    veltra::register_component_libraries();
    veltra::Main(QString());
    return app.exec();
}

// A private program folder for the started programs.
class StartFolder {
public:
    StartFolder() {
        QDir().mkpath(dir_.filePath("program"));
        QDir().mkpath(dir_.filePath("tmp"));
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("VELTRA_PROGRAM_DIR", dir_.filePath("program"));
        env_.insert("VELTRA_TEMP_DIR", dir_.filePath("tmp"));
        if (!env_.contains("QT_QPA_PLATFORM"))
            env_.insert("QT_QPA_PLATFORM", "offscreen");
    }
    const QProcessEnvironment& environment() const { return env_; }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

// This program started in a mode: the time in nanoseconds from its start to
// its report of the first paint, or -1 with what it said when none came.
qint64 startOnce(const QProcessEnvironment& env, const QString& mode, QByteArray* said) {
    QProcess child;
    child.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.closeWriteChannel();
    QByteArray out;
    while (!out.contains("painted") && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    const qint64 nanoseconds = clock.nsecsElapsed();
    child.waitForFinished(5000);
    if (!out.contains("painted")) {
        *said = child.readAllStandardError();
        return -1;
    }
    return nanoseconds;
}

// This program started in a mode, in a private program folder; the time
// from its start to its report of the first paint.
void timeStart(benchmark::State& state, const QString& mode) {
    const StartFolder folder;
    for (auto _ : state) {
        QByteArray said;
        const qint64 nanoseconds = startOnce(folder.environment(), mode, &said);
        if (nanoseconds < 0) {
            state.SkipWithError(("no first paint: " + said).constData());
            return;
        }
        state.SetIterationTime(double(nanoseconds) / 1e9);
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The hello world and the login window started in turn, each iteration one
// of each under the same load: their medians in milliseconds.
void BM_StartsInTurn(benchmark::State& state) {
    const StartFolder folder;
    std::vector<double> hello, login;
    for (auto _ : state) {
        QByteArray said;
        const qint64 first = startOnce(folder.environment(), QStringLiteral("--hello"), &said);
        const qint64 second = first < 0 ? -1 : startOnce(folder.environment(), QStringLiteral("--login"), &said);
        if (second < 0) {
            state.SkipWithError(("no first paint: " + said).constData());
            return;
        }
        hello.push_back(double(first) / 1e6);
        login.push_back(double(second) / 1e6);
        state.SetIterationTime(double(first + second) / 1e9);
    }
    state.counters["hello_ms"] = median(hello);
    state.counters["login_ms"] = median(login);
}

void BM_HelloWorldFirstPaint(benchmark::State& state) { timeStart(state, QStringLiteral("--hello")); }
void BM_LoginWindowFirstPaint(benchmark::State& state) { timeStart(state, QStringLiteral("--login")); }

} // namespace

BENCHMARK(BM_HelloWorldFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginWindowFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartsInTurn)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && argv[1] == std::string_view("--hello"))
        return helloWorld(argc, argv);
    if (argc > 1 && argv[1] == std::string_view("--login"))
        return programStart(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
