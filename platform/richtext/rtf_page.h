#pragma once
// What an RTF document carries beside its text: the page (paper, margins,
// orientation) and the pictures that float over the text at places on the
// page. Lengths in twips.

#include <QImage>
#include <QList>

namespace veltra::richtext {

struct RtfShape {
    QImage image;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // How text flows round it (3: not at all, the picture over the text)
    // and whether it lies behind the text.
    int wrap = 3;
    bool behindText = false;
};

struct RtfPage {
    bool present = false; // the document names a page
    int paperWidth = 11906;
    int paperHeight = 16838;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;
    bool landscape = false;
    QList<RtfShape> shapes;
};

} // namespace veltra::richtext
