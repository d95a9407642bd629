#pragma once
// The pane's image list, drawn by the pane itself: 32 by 32 pictures by key.
// The four message icons ("vbCritical", "vbQuestion", "vbExclamation",
// "vbInformation") are the ones the pane shows; the other keys of the list
// ("p_info", "p_stop", "p_question_1", "p_1", "p_2") hold pictures of the
// same kinds.

#include <QPixmap>
#include <QStringList>

namespace veltra::noticepane {

QStringList pictureKeys();

// The picture of a key; a null picture for a key the list does not hold.
QPixmap picture(const QString& key);

} // namespace veltra::noticepane
