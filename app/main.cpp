// VeltraPlus: the client program. The component libraries put their classes
// into the object factory; then the entry procedure prepares the run, loads
// the communication form and starts the session, and the event loop runs
// until the program ends.

#include "component_libraries.h"
#include "frm_tikshoret.h"
#include "mdl_main.h"
#include "program_end.h"
#include "program_icon.h"
#include "program_memory.h"
#include "screen_probe.h"
#include "word_processor_routes.h"

#include <QApplication>

int main(int argc, char** argv) {
    veltra::keep_freed_memory_for_reuse();
    QApplication app(argc, argv);
    // The communication form owns the run; hidden windows do not end it.
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(veltra::programIcon());

    veltra::register_component_libraries();
    veltra::install_word_processor_routes();
    veltra::installScreenProbe();

    const QString command_line = veltra::command_line_of(app.arguments());
    veltra::hide_password_in_arguments(argc, argv);
    veltra::Main(command_line);
    const int result = veltra::programEndRequested() ? 0 : app.exec();
    // The communication form's unload is the last thing of every run.
    if (veltra::frm_tikshoret* form = veltra::frm_tikshoret::loaded())
        form->Form_Unload();
    return result;
}
