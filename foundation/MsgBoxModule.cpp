#include "MsgBoxModule.h"

#include "BufferModule.h"
#include "MMessage.h"
#include "foundation_state.h"
#include "mdl_stop_key_board.h"
#include "mdl_system.h"
#include "program_info.h"

namespace veltra {
namespace {

// sw_msgbox_open is true exactly while the box waits, also when the wait
// ends by an error.
class OpenBox {
public:
    OpenBox() { foundationState().sw_msgbox_open = true; }
    ~OpenBox() { foundationState().sw_msgbox_open = false; }
};

} // namespace

int32_t MsgBox(const QVariant& Prompt, int32_t Buttons, const QVariant& Title, const QVariant&, const QVariant&) {
    const QString title = Title.isValid() ? Title.toString() : programTitle();
    StopRecoredBuffer();
    unlocked_mouse_and_key_board();
    closeFrmStopProccess();
    const OpenBox open;
    return ShowMessageBox(Prompt.toString(), Buttons, title, QString(), 0);
}

} // namespace veltra
