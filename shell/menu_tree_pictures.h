#pragma once
// The pictures of the menu tree's rows and folder nodes, drawn by the
// program at the size the grid's rows give: MenuImg (a plain row),
// MenuWheel, MenuHammer, MenuPrint, MenuGlass and MenuPaper (the kinds of
// entries), img_open_folders and img_close_folders (a folder open and shut).

#include <memory>

namespace veltra {

class ImageList;

// Square pictures of the side in pixels (at least 16).
std::unique_ptr<ImageList> makeMenuTreeImages(int side);

} // namespace veltra
