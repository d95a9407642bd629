#pragma once
// The pictures of the control, drawn by the control itself: one per tool bar
// button (the image list imlToolbarIcons, by picture key), and the picture
// that stands for an embedded file in the document.

#include <QIcon>
#include <QImage>
#include <QStringList>

namespace veltra::rtfpad {

// The picture keys of the image list, in the order of the tool bar.
QStringList toolbarPictureKeys();

QIcon toolbarPicture(const QString& key);

// A page with the file's name under it.
QImage embeddedFilePicture(const QString& path);

} // namespace veltra::rtfpad
