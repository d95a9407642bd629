/*
 * Keeps the recent-entries combo box of the menu tree and its fixed-width file in step. The box
 * itself is the working store: adding an entry rebuilds its items with the new one first, reading
 * appends the file's records to it, and writing walks its items back into records. Item text is
 * taken apart by column, so whatever builds or reads an item must keep to the same widths. While
 * the tree is not loaded, box() gives null and each operation ends without touching box or file.
 */
#include "mdl_knisut_file.h"

#include "CaptionModule.h"
#include "MsgBoxModule.h"
#include "Tree.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_Maintenance.h"
#include "mdl_general.h"
#include "mdl_system.h"
#include "session_state.h"
#include "window_registry_state.h"

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "flex_grid.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>
#include <cmath>

namespace veltra {
namespace {

constexpr qsizetype kCodeWidth = 10;
constexpr qsizetype kDescriptionWidth = 20;
constexpr qsizetype kRecordWidth = kCodeWidth + kDescriptionWidth;
// An item's description starts after its code and five blanks.
constexpr qsizetype kItemDescriptionStart = 15;
constexpr int kMostItems = 20;
// A menu row begins with its node's key.
constexpr qsizetype kNodeKeyWidth = 5;

QString procedure(const char* name) { return procedureText(QString::fromLatin1(name), u"mdl_knisut_file"); }

QString fixed(const QString& text, qsizetype width) { return vb::Fixed(text, width); }

QComboBox* box() {
    Tree* tree = Tree::loaded();
    return tree ? tree->combo_knisot : nullptr;
}

// Runs a walk over the box's items by code: its selections run nothing.
template <class Walk>
void walkingTheBox(Walk&& walk) {
    // The flag is shared and simply cleared at the end, so walks must not be nested: the inner one
    // would clear it for the outer.
    bool& changing = windowRegistryState().sw_knisot_combo_changed;
    changing = true;
    walk();
    changing = false;
}

// Appends an item whose description is already as the box shows it. An
// item moved up, or read back from the file, keeps the text it had: the
// display conversion turns a text back when it is applied twice.
void appendItem(QComboBox& combo, const QString& code, const QString& shown) {
    if (!vb::IsNumeric(code))
        return;
    // The text keeps the code as written and the data keeps its value: "00123" fills columns 0-9
    // padded with blanks, five more blanks follow, the description starts at column 15, and the
    // data is 123.
    combo.addItem(fixed(code, kCodeWidth) + QString(5, QLatin1Char(' ')) + shown,
                  QVariant::fromValue<qint32>(vb::CLng(vb::Val(code))));
}

} // namespace

void add_knisa_to_combo_knisot(knisot_record& record) {
    guarded(procedure("add_knisa_to_combo_knisot"), [&] {
        if (QComboBox* combo = box())
            appendItem(*combo, record.code, FixTeur_kelet(vb::Trim(record.description), true));
    });
}

int16_t check_exist_knisa(const QString& code) {
    QComboBox* combo = box();
    if (!combo || !vb::IsNumeric(code))
        return -1;
    // Codes are compared by value, not by text, so "123" finds the item shown as "00123".
    const qint32 value = vb::CLng(vb::Val(code));
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toInt() == value)
            return int16_t(i);
    return -1;
}

void dell_first_or_last_knisa(const QString& which) {
    QComboBox* combo = box();
    if (!combo || combo->count() == 0)
        return;
    int position = 0;
    if (which == QLatin1String("first"))
        position = combo->count() - 1;
    else if (which != QLatin1String("last"))
        position = int(vb::Val(which));
    // A position outside the box removes nothing.
    if (position >= 0 && position < combo->count())
        combo->removeItem(position);
}

void add_item_to_combo(const QString& description, const QString& code) {
    guarded(procedure("add_item_to_combo"), [&] {
        QComboBox* combo = box();
        if (!combo)
            return;
        knisot_record record{fixed(code, kCodeWidth), fixed(description, kDescriptionWidth)};
        // Three cases follow. A new code (-1) first drops the oldest item if the box is full: of
        // 20 items number 19 goes, and the new one makes 20 again. A code further down is removed
        // and its position set to -1, so that it is added again as new. A code already at position
        // 0 stays there with the description it has.
        int16_t position = check_exist_knisa(code);
        if (position < 0 && combo->count() >= kMostItems) {
            dell_first_or_last_knisa(QStringLiteral("first"));
        } else if (position > 0) {
            combo->removeItem(position);
            position = -1;
        }
        // Items can only be appended here, so the old ones are set aside, the box is emptied, the
        // new entry goes in first and the old ones follow in their order.
        QStringList items;
        if (combo->count() >= 1) {
            walkingTheBox([&] {
                for (int i = 0; i < combo->count(); ++i)
                    items.append(combo->itemText(i));
            });
            combo->clear();
        }
        if (position < 0)
            add_knisa_to_combo_knisot(record);
        for (const QString& text : items)
            appendItem(*combo, text.left(kCodeWidth), vb::Trim(text.mid(kItemDescriptionStart)));
    });
}

void read_from_file_knisot() {
    guarded(procedure("read_from_file_knisot"), [] {
        QComboBox* combo = box();
        if (!combo)
            return;
        const QString path = sessionState().path_knisot_file;
        QFile file(path);
        // Opening for reading and writing creates a missing file, so a first run simply reads no
        // records. When the opening fails, the user is told only if the folder itself is missing.
        if (!file.open(QIODevice::ReadWrite)) {
            if (!QFileInfo(path).absoluteDir().exists()) {
                int style = msgbox::Ok;
                if (foundationState().sw_rtl)
                    style |= msgbox::RightToLeft;
                MsgBox(GetMessage(QStringLiteral("20"), QStringLiteral("קובץ לא קיים בנתיב המוגדר")), style);
            }
            return;
        }
        const QString text = codepage::decode(file.readAll());
        // Halves go to the even number, as the records' count always has.
        const qsizetype records = qsizetype(std::nearbyint(double(text.size()) / double(kRecordWidth)));
        // With 30 columns a record, 75 characters are 2.5 records and give 2, while 105 are 3.5
        // and give 4, the last one filled up with blanks.
        for (qsizetype n = 0; n < records; ++n) {
            const QString bytes = text.mid(n * kRecordWidth, kRecordWidth).leftJustified(kRecordWidth);
            appendItem(*combo, bytes.left(kCodeWidth), vb::Trim(bytes.mid(kCodeWidth)));
        }
    });
}

void write_knisot_to_file() {
    guarded(procedure("write_knisot_to_file"), [] {
        QComboBox* combo = box();
        if (!combo)
            return;
        // Taken before the walk below, which selects item after item and so replaces the box's
        // text.
        const QString kept = combo->currentText();
        const QString path = sessionState().path_knisot_file;
        DeleteAFile(path);
        QByteArray records;
        for (int i = 0; i < combo->count(); ++i) {
            QString shown;
            walkingTheBox([&] {
                combo->setCurrentIndex(i);
                shown = combo->currentText();
            });
            // The code as the item shows it: a number would lose the
            // leading zeros that name the entry's node in the menu.
            const QString code = fixed(vb::Trim(shown.left(kCodeWidth)), kCodeWidth);
            records += codepage::encode(code + fixed(shown.mid(kItemDescriptionStart), kDescriptionWidth));
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw vb::VbError(vb::PermissionDenied);
        file.write(records);
        file.close();
        const SessionState& s = sessionState();
        // With either flag set the file is already written; only the resetting of the box is left
        // out.
        if (s.sw_nituk_tikshoret || s.sw_takala)
            return;
        combo->setEditText(kept);
        // With fewer than two items the kept text stays in the box; otherwise position 1 becomes
        // the selected item.
        if (combo->count() >= 2)
            walkingTheBox([&] { combo->setCurrentIndex(1); });
    });
}

void open_program_from_combo_knisot() {
    guarded(procedure("open_program_from_combo_knisot"), [] {
        QComboBox* combo = box();
        Tree* tree = Tree::loaded();
        // The tree needs no check of its own: box() takes the combo from the loaded tree, so a
        // combo means there is a tree.
        if (!combo || vb::Trim(combo->currentText()).isEmpty())
            return;
        const QString code = vb::Trim(combo->currentText().left(kCodeWidth));
        tree->find_and_focus(code, QStringLiteral("combo_knisot"));
        // A code that names no node of the menu runs nothing: the message
        // line says so instead of leaving the user waiting.
        const int row = tree->flex_tree->Row();
        // The row is tested first, because a negative one has no text to read. The key is compared
        // as text, so here leading zeros count: "123" does not match a node keyed "00123".
        if (row < 0 || vb::Trim(tree->flex_tree->TextMatrix(row, 0).left(kNodeKeyWidth)) != code)
            display_hodaa(QStringLiteral("no_knisa"), code);
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    });
}

} // namespace veltra
