#pragma once
// Puts the library's public class into the object factory as
// "TextSeek.Find_String".

void register_TextSeek();
