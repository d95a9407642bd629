#pragma once
// Puts the library's public class into the object factory as
// "PagerPane.Iturit_win".

void register_PagerPane();
