/*
 * Runs the register functions of the component libraries, then installs two callbacks through
 * which library code reaches back into the program: one passes fault records to
 * write_err_doc_line, the other fetches dialog captions with GetCaption. Neither lambda captures
 * anything, so they depend on no object's lifetime. A new library needs both its header and its
 * call here.
 */
#include "component_libraries.h"

#include "PrinterDialogClass.h"
#include "TovrelWinSock.h"
#include "scansave.h"
#include "sort.h"
#include "VeltraButton.h"
#include "VlpTextBox.h"
#include "CaptionModule.h"
#include "dialog_library/dialog_captions.h"
#include "error_document/error_document.h"
#include "keyboard/input_language_helper.h"
#include "math_parser/math_parser.h"
#include "mdl_system.h"
#include "navigation.h"
#include "office/mail_dispatch.h"
#include "outside_viewers.h"
#include "print/spool_copier.h"
#include "richtext/word_processor.h"
#include "register_qrycomposer.h"
#include "register_jumpstrip.h"
#include "register_busyticker.h"
#include "register_noticepane.h"
#include "register_pagerpane.h"
#include "register_rowpicker.h"
#include "register_rtfpad.h"
#include "register_textseek.h"
#include "spreadsheet_program.h"
#include "tipul_calander.h"
#include "tipul_calc_col.h"
#include "tipul_graph.h"
#include "tipul_dailer.h"
#include "tipul_open_frm.h"
#include "z2u_func/Veltra_z2u_func.h"

namespace veltra {

// The callbacks go in after the registrations, so on the first run a fault record or caption
// request raised during a registration would not yet pass through them.
void register_component_libraries() {
    register_Veltra_z2u_func();
    register_VeltraButton();
    register_VlpTextBoxProject();
    ::register_RtfPad();
    ::register_BusyTicker();
    ::register_NoticePane();
    ::register_PagerPane();
    // Calls with a leading :: name functions declared at global scope; the others are looked up
    // from namespace veltra outwards.
    register_RecordStepper();
    register_TovrelWinSock();
    register_MathParser();
    keyboard::register_KeyboardTongue();
    ::register_RowPicker();
    ::register_JumpStrip();
    ::register_TextSeek();
    register_outside_viewers();
    register_ImageIntake();
    register_InfoSheet();
    register_ModemCall();
    register_DatePad();
    register_OrderPicker();
    register_ExprField();
    register_ChartPane();
    register_TovrelPrinterDialog();
    ::register_QryComposer();
    register_spreadsheet_program();
    print::register_SpoolCopier();
    word::register_WordProcessor();
    office::register_MailDispatchCom();
    // The controls' own fault records go into the client's error document.
    error_document::setWriter([](int number, const QString& text) { write_err_doc_line(number, text); });
    // The dialogs' captions come from the program's caption catalogue.
    dialog_library::setCaptionSource(
        [](const QString& key, const QString& defaultText) { return GetCaption(key, defaultText); });
}

} // namespace veltra
