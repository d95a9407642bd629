#include "component_libraries.h"

#include "TovrelWinSock.h"
#include "VeltraButton.h"
#include "VlpTextBox.h"
#include "keyboard/input_language_helper.h"
#include "math_parser/math_parser.h"
#include "navigation.h"
#include "register_busyticker.h"
#include "register_noticepane.h"
#include "register_pagerpane.h"
#include "register_rtfpad.h"
#include "z2u_func/Veltra_z2u_func.h"

namespace veltra {

void register_component_libraries() {
    register_Veltra_z2u_func();
    register_VeltraButton();
    register_VlpTextBoxProject();
    ::register_RtfPad();
    ::register_BusyTicker();
    ::register_NoticePane();
    ::register_PagerPane();
    register_RecordStepper();
    register_TovrelWinSock();
    register_MathParser();
    keyboard::register_KeyboardTongue();
}

} // namespace veltra
