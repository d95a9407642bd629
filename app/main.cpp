// VeltraPlus: the client program. The component libraries put their classes
// into the object factory; then the entry procedure prepares the run, loads
// the communication form and starts the session, and the event loop runs
// until the program ends.

#include "VeltraButton.h"
#include "z2u_func/Veltra_z2u_func.h"
#include "frm_tikshoret.h"
#include "math_parser/math_parser.h"
#include "mdl_main.h"
#include "outside_viewers.h"
#include "program_end.h"
#include "register_rtfpad.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The communication form owns the run; hidden windows do not end it.
    app.setQuitOnLastWindowClosed(false);

    veltra::register_Veltra_z2u_func();
    veltra::register_VeltraButton();
    register_RtfPad();
    veltra::register_MathParser();
    veltra::register_outside_viewers();

    veltra::Main(veltra::command_line_of(app.arguments()));
    const int result = veltra::programEndRequested() ? 0 : app.exec();
    // The communication form's unload is the last thing of every run.
    if (veltra::frm_tikshoret* form = veltra::frm_tikshoret::loaded())
        form->Form_Unload();
    return result;
}
