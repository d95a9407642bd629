#pragma once
// Puts the library's public class into the object factory as
// "Notice_Pane.NoticePane".

void register_NoticePane();
