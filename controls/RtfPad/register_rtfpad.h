#pragma once
// Puts the library's public class into the object factory as
// "RtfPad.Z2U_word".

void register_RtfPad();
