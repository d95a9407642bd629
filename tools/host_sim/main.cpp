// host_sim: the stand-in host as a program.
//   host_sim [--port N] [--answers FILE] SCRIPT
// Listens on 127.0.0.1 (a free port unless --port is given), prints
// "port N" on its standard output once it listens, plays the script and
// exits 0 when the script passed, 1 when it failed (the failures on the
// standard error), 2 when it cannot start. With --answers the host is
// lenient: it answers what the script does not expect from that file.

#include "host_sim.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    quint16 port = 0;
    QString answers;
    while (args.size() >= 2 && (args[0] == "--port" || args[0] == "--answers")) {
        if (args[0] == "--answers") {
            answers = args[1];
        } else {
            bool ok = false;
            port = args[1].toUShort(&ok);
            if (!ok) {
                err << "host_sim: --port needs a port number\n";
                return 2;
            }
        }
        args = args.mid(2);
    }
    if (args.size() != 1) {
        err << "usage: host_sim [--port N] [--answers FILE] SCRIPT\n";
        return 2;
    }
    host_sim::HostSim sim;
    if (!answers.isEmpty() && !sim.loadAnswersFile(answers)) {
        err << "host_sim: " << sim.scriptError() << "\n";
        return 2;
    }
    if (!sim.loadScriptFile(args[0])) {
        err << "host_sim: " << sim.scriptError() << "\n";
        return 2;
    }
    QObject::connect(&sim, &host_sim::HostSim::finished, &app, [&](bool passed) {
        if (passed)
            out << "passed\n";
        else
            err << sim.report() << "\n";
        out.flush();
        err.flush();
        app.exit(passed ? 0 : 1);
    });
    if (!sim.start(port)) {
        err << "host_sim: " << sim.report() << "\n";
        return 2;
    }
    out << "port " << sim.port() << "\n";
    out.flush();
    if (sim.isFinished())
        return sim.passed() ? 0 : 1;
    return app.exec();
}
