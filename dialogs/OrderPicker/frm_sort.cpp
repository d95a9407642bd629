/*
 * Builds the sort window in code and turns its state into the library's shared results. The
 * constructor makes three like levels, each a frame with its list and two options, and the fields
 * are added afterwards through comboOf. OK copies each level's choice into the results before it
 * closes the window; Cancel changes only the OK flag. The window keeps no answer itself, since
 * callers read the results after it is gone.
 */
#include "frm_sort.h"

#include "mdl_sort.h"

#include "dialog_library/dialog_captions.h"
#include "geometry/twips.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace veltra::order_picker {
namespace {

// Control array element that does not exist.
constexpr int kNoSuchElement = 340;

QRect at(int left, int top, int width, int height) { return twips::toPixels(left, top, width, height); }


} // namespace

frm_sort::frm_sort() {
    setWindowTitle(dialog_library::caption("frmSortCaption", "מיון"));
    // A sizable tool window with a close box only, kept off the task bar.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(dialog_library::interfaceDirection());
    resize(twips::toPixels(QSize(4680, 3600)));

    const QString captions[3] = {dialog_library::caption("frmSortFrame1Caption", "מיין לפי"),
                                 dialog_library::caption("frmSortFrame2Caption", "לאחר מכן לפי"),
                                 dialog_library::caption("frmSortFrame3Caption", "לאחר מכן לפי")};
    // The loop fills the three separately named frame members through these pointers.
    QGroupBox** frames[3] = {&Frame1, &Frame2, &Frame3};
    const QColor listColour = vb::colorFromNumber(0x00FEE3CF);
    for (int level = 0; level < 3; ++level) {
        QGroupBox* frame = new QGroupBox(captions[level], this);
        *frames[level] = frame;
        // In twips the frames start at 120, 1020 and 1920; at 840 high the last ends at 2760,
        // above the buttons at 2880.
        frame->setGeometry(at(120, 120 + level * 900, 4440, 840));

        QComboBox* list = new QComboBox(frame);
        // The box takes typed text, but typing adds nothing to the list.
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setGeometry(at(1680, 300, 2640, 315));
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, listColour);
        palette.setColor(QPalette::Button, listColour);
        list->setPalette(palette);
        combo_fields[level] = list;

        // Both options have the level's own frame as parent, which makes them exclusive within
        // that level. With the window as parent, the six would form one group and only one could
        // be checked.
        op_asc[level] = new QRadioButton(dialog_library::caption("frmSortOpAscCaption", "סדר עולה"), frame);
        op_asc[level]->setGeometry(at(120, 180, 1440, 255));
        op_desc[level] = new QRadioButton(dialog_library::caption("frmSortOpDescCaption", "סדר יורד"), frame);
        op_desc[level]->setGeometry(at(120, 480, 1440, 255));
        // Every level starts ascending.
        op_asc[level]->setChecked(true);
    }

    cmd_ok = new QPushButton(dialog_library::caption("frmSortCmdOkCaption", "OK"), this);
    cmd_ok->setGeometry(at(2520, 2880, 1215, 375));
    cmd_cancel = new QPushButton(dialog_library::caption("frmSortCmdCancelCaption", "CANCEL"), this);
    cmd_cancel->setGeometry(at(945, 2880, 1215, 375));
    connect(cmd_ok, &QPushButton::clicked, this, &frm_sort::cmd_ok_Click);
    connect(cmd_cancel, &QPushButton::clicked, this, &frm_sort::cmd_cancel_Click);
}

QComboBox* frm_sort::comboOf(int level) const {
    if (level < 0 || level >= mdl_sort::kLevels)
        throw vb::VbError(kNoSuchElement, QStringLiteral("Control array element '%1' doesn't exist").arg(level));
    return combo_fields[level];
}

// Typing into the box leaves the current index on the item picked before, so the index counts only
// while the text still equals that item's. After picking item 1 and typing "zz", the index is
// still 1 but the result is -1.
int frm_sort::chosenIndex(int level) const {
    const QComboBox* list = comboOf(level);
    const int index = list->currentIndex();
    return index >= 0 && list->itemText(index) == list->currentText() ? index : -1;
}

void frm_sort::cmd_ok_Click() {
    mdl_sort::library().trapped(QStringLiteral("cmd_ok_Click"), [this] {
        mdl_sort::SortResults& results = mdl_sort::results();
        results.okCancel = true;
        for (int level = 0; level < mdl_sort::kLevels; ++level) {
            // The direction is stored even for a level with nothing chosen, so a caller should
            // look at the list index first.
            results.ascending[level] = op_asc[level]->isChecked();
            results.listIndex[level] = chosenIndex(level);
            // A level with nothing chosen keeps the field it had.
            if (results.listIndex[level] >= 0)
                results.itemData[level] = combo_fields[level]->itemData(results.listIndex[level]).toInt();
        }
        // Closing comes last, once the controls have been read.
        accept();
    });
}

void frm_sort::cmd_cancel_Click() {
    mdl_sort::library().trapped(QStringLiteral("cmd_cancel_Click"), [this] {
        // The other results stay as the last OK left them. The close box does not come through
        // here; it relies on the flag being cleared before the showing.
        mdl_sort::results().okCancel = false;
        reject();
    });
}

} // namespace veltra::order_picker
