#pragma once
// The pictures of the main window's toolbars, drawn by the program itself:
// for every key of the main toolbar its picture, a lighter second look
// (key + "1") and the disabled look ("dis_" + key), 25 by 25 pixels; the
// extra pictures of the exit, view, row-count and signing buttons; and the
// 32 by 32 pictures of the applications toolbar.

#include <memory>

namespace veltra {

class ImageList;

std::unique_ptr<ImageList> makeMainToolbarImages();
std::unique_ptr<ImageList> makeApplicationImages();

} // namespace veltra
