// ws_sim: the stand-in web service as a program.
//   ws_sim [--port N] [--max-rows N] [--trace] SQLFILE...
// Builds its database from the SQL files, listens on 127.0.0.1 (a free port
// unless --port is given), prints "port N" on its standard output once it
// listens and serves until it is ended. --max-rows is the most rows one
// statement returns (0 for no limit; 500 when not given); --trace writes
// each statement run to the standard error. Exits 2 when it cannot start.

#include "ws_sim.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    quint16 port = 0;
    int maxRows = 500;
    bool trace = false;
    while (!args.isEmpty() && args[0].startsWith(QStringLiteral("--"))) {
        if (args[0] == QLatin1String("--trace")) {
            trace = true;
            args = args.mid(1);
            continue;
        }
        if (args.size() < 2) {
            err << "ws_sim: " << args[0] << " needs a number\n";
            return 2;
        }
        bool ok = false;
        const uint value = args[1].toUInt(&ok);
        if (!ok || (args[0] != QLatin1String("--port") && args[0] != QLatin1String("--max-rows"))) {
            err << "ws_sim: " << args[0] << " " << args[1] << " is not an option\n";
            return 2;
        }
        if (args[0] == QLatin1String("--port"))
            port = quint16(value);
        else
            maxRows = int(value);
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        err << "usage: ws_sim [--port N] [--max-rows N] [--trace] SQLFILE...\n";
        return 2;
    }
    ws_sim::WsSim sim(maxRows, trace);
    QString error;
    if (!sim.load(args, error)) {
        err << "ws_sim: " << error << "\n";
        return 2;
    }
    const quint16 listening = sim.listen(port);
    if (listening == 0) {
        err << "ws_sim: cannot listen on port " << port << "\n";
        return 2;
    }
    out << "port " << listening << "\n";
    out.flush();
    return app.exec();
}
