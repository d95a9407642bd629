#include "mdl_knisut_file.h"

#include "Tree.h"
#include "session_state.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFile>

namespace veltra {
namespace {

constexpr qsizetype kCodeWidth = 10;
constexpr qsizetype kDescriptionWidth = 20;
// An item's description starts after its code and five blanks.
constexpr qsizetype kItemDescriptionStart = 15;

} // namespace

void dell_first_or_last_knisa(const QString& which) {
    Tree* tree = Tree::loaded();
    if (!tree || tree->combo_knisot->count() == 0)
        return;
    QComboBox* box = tree->combo_knisot;
    int position = 0;
    if (which == QLatin1String("first"))
        position = box->count() - 1;
    else if (which != QLatin1String("last"))
        position = int(vb::Val(which));
    if (position >= 0 && position < box->count())
        box->removeItem(position);
}

void write_knisot_to_file() {
    Tree* tree = Tree::loaded();
    if (!tree || tree->combo_knisot->count() == 0)
        return;
    QComboBox* box = tree->combo_knisot;
    QByteArray records;
    for (int i = 0; i < box->count(); ++i) {
        const QString code = QString::number(box->itemData(i).toInt()).leftJustified(kCodeWidth, QLatin1Char(' '), true);
        const QString description =
            box->itemText(i).mid(kItemDescriptionStart, kDescriptionWidth).leftJustified(kDescriptionWidth);
        records += codepage::encode(code + description);
    }
    QFile file(sessionState().path_knisot_file);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(records);
}

} // namespace veltra
