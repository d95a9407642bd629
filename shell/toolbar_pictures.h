#pragma once
// The pictures of the main window's toolbars, drawn by the program itself:
// for every key of the main toolbar its picture, a lighter second look
// (key + "1") and the disabled look ("dis_" + key), 25 by 25 pixels; the
// extra pictures of the exit, view, row-count and signing buttons; and the
// 32 by 32 pictures of the applications toolbar; and the 16 by 16 pictures
// of the menu tree's rows and folders.

#include <memory>

namespace veltra {

class ImageList;

std::unique_ptr<ImageList> makeMainToolbarImages();
std::unique_ptr<ImageList> makeApplicationImages();
// MenuImg (a plain row), MenuWheel, MenuHammer, MenuPrint, MenuGlass and
// MenuPaper (the kinds of entries), img_open_folders and img_close_folders.
std::unique_ptr<ImageList> makeMenuTreeImages();

} // namespace veltra
