// The program's start as the user waits it: from the process started to the
// first paint of the login window (the client started without a user, so it
// asks for one), against a Qt hello world's start to its first paint. Each
// is this program started again in a mode of its own (--hello, --login),
// which reports its first paint as the window's own paint event arrives;
// the time is the parent's, from the start of the process to that report.
// Figure to reach: the login window within 1.2 times the hello world.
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

#include <cstdio>
#include <cstdlib>
#include <string_view>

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

// This program started in a mode, in a private program folder; the time
// from its start to its report of the first paint.
void timeStart(benchmark::State& state, const QString& mode) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("program"));
    QDir().mkpath(dir.filePath("tmp"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRA_PROGRAM_DIR", dir.filePath("program"));
    env.insert("VELTRA_TEMP_DIR", dir.filePath("tmp"));
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {mode});
        child.closeWriteChannel();
        QByteArray said;
        while (!said.contains("painted") && child.waitForReadyRead(20000))
            said += child.readAllStandardOutput();
        const qint64 nanoseconds = clock.nsecsElapsed();
        child.waitForFinished(5000);
        if (!said.contains("painted")) {
            state.SkipWithError(("no first paint: " + child.readAllStandardError()).constData());
            return;
        }
        state.SetIterationTime(double(nanoseconds) / 1e9);
    }
}

void BM_HelloWorldFirstPaint(benchmark::State& state) { timeStart(state, QStringLiteral("--hello")); }
void BM_LoginWindowFirstPaint(benchmark::State& state) { timeStart(state, QStringLiteral("--login")); }

} // namespace

BENCHMARK(BM_HelloWorldFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginWindowFirstPaint)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
