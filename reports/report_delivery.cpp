/*
 * Answers, from its arguments alone, whether a mailing waits at this count.
 */
#include "report_delivery.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "frm_print.h"
#include "reports_state.h"

#include "message_box/message_box.h"
#include "print/print_preview.h"

namespace veltra {

bool distribution_pause_due(int distribution_option, int mailed_count, int pages_to_distribute) {
    if (distribution_option != 1 || mailed_count < 2 || pages_to_distribute <= 0)
        return false;
    // With pages_to_distribute 3, counts 4, 7 and 10 pause.
    return (mailed_count - 1) % pages_to_distribute == 0;
}

} // namespace veltra
