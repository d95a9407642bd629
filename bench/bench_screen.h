#pragma once
// An input screen shown in a fresh client as the host's window and field
// records make it: window 1 (by default "W_BENCH") of program "P_BENCH", one
// ten-character field of each type given, active, with no rows yet.

#include "fresh_client.h"
#include "host_field_line.h"

#include "kelet.h"
#include "mdl_arr_window.h"
#include "window_registry_state.h"

#include <QStringList>

namespace veltra::bench {

inline kelet* showBenchScreen(FreshClient& client, const QStringList& types,
                              const QString& name = QStringLiteral("W_BENCH")) {
    window_details& w = windowRegistryState().arr_window[0];
    w.num = 1;
    w.name = name;
    w.prog_name = QStringLiteral("P_BENCH");
    w.sw_new_rec = QStringLiteral("ל");
    w.style = QStringLiteral("zar  ");
    auto* screen = new kelet;
    screen->win_num = 1;
    screen->WindowCaptionFrom4gl = name;
    screen->state.win_name = name.leftJustified(20);
    screen->state.prog_name = QStringLiteral("P_BENCH").leftJustified(20);
    client.main().showChildForm(screen);
    simun_active_win_arr_win(1);
    auto define = [screen](const QString& obj, const QString& data) {
        QString op = QStringLiteral("MAKE_FLD"), o = obj, num, d = data;
        screen->nihul_masach(op, o, num, d);
    };
    define(QStringLiteral("BOF"), QStringLiteral("2"));
    for (int f = 1; f <= types.size(); ++f)
        define(QStringLiteral("fld_%1").arg(f), hostFieldLine(types[f - 1]));
    define(QStringLiteral("EOF"), QString());
    return screen;
}

} // namespace veltra::bench
