// The query menus follow the host's catalogue records. A menu item's caption
// holds the number (columns 4-9) and the long name (13-62), and for the
// second query menu the owner (70-89); its tag holds the owner (1-20), the
// generator number (21-24), the automatic letter (25), the kind digit (26)
// and the visual name (27-46), which running a query reads back.

#include "mdl_sheilta_catalogue.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "frm_formula_editor.h"
#include "image_list.h"
#include "queries_state.h"
#include "shell/FormulaEditor.h"

#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <QAction>
#include <QIcon>

#include <algorithm>

namespace veltra {
namespace {

const QString kFirstMenu = QStringLiteral("f_sheilta_1_i");
const QString kTwinMenu = QStringLiteral("f_sheilta_3_i");
const QString kSecondMenu = QStringLiteral("f_sheilta_2_i");

// One catalogue line as the menus use it.
struct CatalogueLine {
    QString number;     // columns 1-6 as received
    QString visualName; // columns 7-26 trimmed, in visual order, 20 columns
    bool enabled = false;
    QString owner;      // 20 columns
    QString generator;  // 4 columns
    QString automatic;  // column 52 trimmed
    int kind = 0;
    QString longName;   // 50 columns, visual order
};

// The kind marker a catalogue name carries in its 20th column.
int kindOfMarkedName(const QString& name20) {
    const QChar marker = name20.size() >= 20 ? name20.at(19) : QChar();
    if (marker == QChar(0x00AE))
        return 1;
    if (marker == QChar(0x00A9))
        return 2;
    return 0;
}

int kindOfKindWord(const QString& word) {
    if (word == QStringLiteral("ציר"))
        return 1;
    if (word == QStringLiteral("מחולל דוחות"))
        return 2;
    if (word == QLatin1String("Web - RV"))
        return 4;
    return 0;
}

CatalogueLine readLine(const QString& data) {
    z2u::c_general& g = general();
    CatalogueLine line;
    line.number = vb::Fixed(vb::Mid(data, 1, 6), 6);
    const QString name = vb::Trim(vb::Mid(data, 7, 20));
    line.visualName = vb::Fixed(g.FixTeur(name), 20);
    line.enabled = vb::Trim(vb::Mid(data, 27, 1)) == QStringLiteral("כ");
    line.owner = vb::Fixed(vb::Trim(vb::Mid(data, 28, 20)), 20);
    line.generator = vb::Fixed(vb::Trim(vb::Mid(data, 48, 4)), 4);
    line.automatic = vb::Trim(vb::Mid(data, 52, 1));
    const QString kindWord = vb::Trim(vb::Mid(data, 53, 20));
    line.kind = kindWord.isEmpty() ? kindOfMarkedName(line.visualName) : kindOfKindWord(kindWord);
    QString longName = vb::Trim(vb::Mid(data, 73, 50));
    if (longName.isEmpty())
        longName = name;
    line.longName = vb::Fixed(g.FixTeur(longName), 50);
    return line;
}

QString captionNumber(const QAction* item) { return vb::Trim(vb::Mid(item->text(), 4, 6)); }

// The picture of a kind: a pivot table, a report generator or web report,
// none for a regular query.
QIcon kindPicture(int kind) {
    const char* key = kind == 1 ? "t_pivote_tbl" : (kind == 2 || kind == 4) ? "t_operation" : nullptr;
    VORIREV* main = VORIREV::loaded();
    if (!key || !main || !main->img_tollbar)
        return QIcon();
    return QIcon(main->img_tollbar->picture(QString::fromLatin1(key)));
}

qry::FormulaEditor* openDesigner() {
    frm_formula_editor* window = frm_formula_editor::loaded();
    return window ? window->FormulaEditor1() : nullptr;
}

CommandRegistry& catalogueMenus() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    return main->commands();
}

// The count a list has when it starts again: the shared count is 0 (not
// asked for) or -1 (asked for, nothing arrived yet).
bool listStartsAgain(int list_flag) {
    const QueriesState& q = queriesState();
    return (list_flag == 0 ? q.g_sheilta_idx_1 : q.g_sheilta_idx_2) <= 0;
}

void storeSharedCount(int list_flag, int16_t count) {
    (list_flag == 0 ? queriesState().g_sheilta_idx_1 : queriesState().g_sheilta_idx_2) = count;
}

// Item c of the array: the one already loaded there, or a new one.
QAction* itemToFill(CommandRegistry& commands, const QString& array, int16_t c) {
    {
        const QList<QAction*> items = commands.elements(array);
        if (c < items.size())
            return items.at(c);
    }
    // No copy of the list is held while it grows.
    return commands.loadElement(array);
}

// The key of a catalogue line among a menu's items: the trimmed number, and
// for the second menu the owner its caption carries.
QString menuItemKey(int list_flag, const QString& number, const QString& owner) {
    return list_flag == 0 ? number : number + QChar(0x1F) + owner;
}

// The item of the menu, 1 to count, that shows the line: found by its key,
// the index rebuilt from the items when a list lost one.
QAction* findMenuItem(CommandRegistry& commands, const QString& array, int list_flag, int count,
                      const QString& number, const QString& owner) {
    QHash<QString, QHash<QString, int>>& all = queriesState().sheilta_menu_items;
    const QList<QAction*> items = commands.elements(array);
    auto index = all.find(array);
    if (index == all.end()) {
        index = all.insert(array, {});
        // The first of equal lines is the one found: rebuilt last to first.
        for (int i = std::min<int>(count, int(items.size()) - 1); i >= 1; --i)
            index->insert(menuItemKey(list_flag, captionNumber(items.at(i)), vb::Mid(items.at(i)->text(), 70, 20)), i);
    }
    const int i = index->value(menuItemKey(list_flag, number, owner), 0);
    return i >= 1 && i <= count && i < items.size() ? items.at(i) : nullptr;
}

} // namespace

QString get_teur_sh(const QString& name) {
    QString result;
    guarded(QStringLiteral("get_teur_sh"), [&] { result = vb::Fixed(name, 20); });
    return result;
}

int16_t sh_add_sheilta(int list_flag, int16_t& count, const QString& data, const QString& array,
                       int16_t& previous) {
    int16_t c = count;
    guarded(QStringLiteral("sh_add_sheilta"), [&] {
        if (listStartsAgain(list_flag)) {
            c = 0;
            if (list_flag == 0)
                previous = 0;
        }
        count = c;
        CommandRegistry& commands = catalogueMenus();
        const CatalogueLine line = readLine(data);
        const QString number = vb::Trim(line.number);
        if (c == 0)
            queriesState().sheilta_menu_items.remove(array);
        const QString owner = list_flag == 0 ? QString() : line.owner;
        QAction* item = findMenuItem(commands, array, list_flag, c, number, owner);
        qry::FormulaEditor* designer = list_flag == 1 ? openDesigner() : nullptr;
        if (!item) {
            item = itemToFill(commands, array, int16_t(c + 1));
            ++c;
            queriesState().sheilta_menu_items[array].insert(menuItemKey(list_flag, number, owner), c);
            storeSharedCount(list_flag, c);
            item->setVisible(true);
            if (designer) {
                QVariant num = line.number, name = line.visualName;
                bool status = line.enabled;
                QString owner = line.owner, generator = line.generator, automatic = line.automatic,
                        longName = line.longName;
                int kind = line.kind;
                designer->add_num_sheilta(num, name, status, owner, generator, automatic, kind, longName);
            }
        }
        QString caption = QStringLiteral("   ") + line.number + QStringLiteral("   ") + line.longName +
                          QLatin1Char(' ');
        if (list_flag == 1)
            caption += QString(6, QLatin1Char(' ')) + line.owner;
        item->setText(caption);
        // The picture goes with the item, so a refreshed kind 0 takes it off.
        item->setIcon(kindPicture(line.kind));
        item->setData(line.owner + line.generator + vb::Fixed(line.automatic, 1) + QString::number(line.kind) +
                      line.visualName);
        item->setEnabled(line.enabled);
        if (designer) {
            qint32 numeric = vb::CLng(vb::Val(line.number));
            QString owner = line.owner;
            const int row = designer->idx_sheilta(numeric, owner);
            if (row >= 0) {
                designer->update_ok_sql(row, line.enabled);
                designer->update_sheilta_name(row, vb::Trim(line.visualName));
                designer->update_sheilta_auto(row, line.automatic);
            }
        }
    });
    return c;
}

int16_t sh_del_sheilta(int list_flag, int16_t count, const QString& data, const QString& array) {
    int16_t c = count;
    guarded(QStringLiteral("sh_del_sheilta"), [&] {
        if (listStartsAgain(list_flag))
            c = 0;
        CommandRegistry& commands = catalogueMenus();
        const QString number = vb::Trim(vb::Mid(data, 1, 6));
        const QString owner = vb::Trim(vb::Mid(data, 7, 20));
        const QList<QAction*> items = commands.elements(array);
        int matched = 0;
        for (int i = 1; i <= c && i < items.size() && !matched; ++i) {
            const QString itemOwner = vb::Trim(vb::Mid(items.at(i)->text(), 70, 20));
            if (captionNumber(items.at(i)) == number && (list_flag == 0 ? itemOwner.isEmpty() : itemOwner == owner))
                matched = i;
        }
        // Only an open designer is told: a closed one is not loaded for it.
        if (list_flag == 1)
            if (qry::FormulaEditor* designer = openDesigner()) {
                QVariant num = vb::Mid(data, 1, 6);
                designer->DelSheilta(num);
            }
        if (!matched)
            return;
        QStringList arrays{array};
        if (list_flag == 0)
            arrays << kTwinMenu;
        for (const QString& name : arrays) {
            queriesState().sheilta_menu_items.remove(name);
            const QList<QAction*> list = commands.elements(name);
            for (int j = matched; j + 1 < list.size() && j < c; ++j) {
                list.at(j)->setEnabled(list.at(j + 1)->isEnabled());
                list.at(j)->setText(list.at(j + 1)->text());
                list.at(j)->setData(list.at(j + 1)->data());
                list.at(j)->setIcon(list.at(j + 1)->icon());
            }
            if (c < list.size())
                commands.removeElement(name, c);
        }
        --c;
        storeSharedCount(list_flag, c);
    });
    return c;
}

void tipul_add_delete_sheilta(const QString& obj, const QString& data, int16_t obj_num) {
    guarded(QStringLiteral("tipul_add_delete_sheilta"), [&] {
        int16_t* counts = queriesState().arr_sh_menu_count;
        const bool first = obj_num == 0 || obj_num == 2;
        const bool second = obj_num == 1 || obj_num == 2;
        if (obj == QLatin1String("ACCEPT")) {
            if (first) {
                int16_t previous = counts[0];
                counts[0] = sh_add_sheilta(0, counts[0], data, kFirstMenu, previous);
                // The twin was as long as the first menu before the add.
                int16_t twin = counts[0] == previous ? counts[0] : int16_t(counts[0] - 1);
                int16_t twinPrevious = twin;
                sh_add_sheilta(0, twin, data, kTwinMenu, twinPrevious);
            }
            if (second)
                counts[1] = sh_add_sheilta(1, counts[1], data, kSecondMenu, counts[1]);
        } else if (obj == QLatin1String("DELETE")) {
            if (obj_num == -1) {
                if (qry::FormulaEditor* designer = openDesigner()) {
                    QVariant num = vb::Mid(data, 1, 6);
                    designer->DelSheilta(num);
                }
                return;
            }
            if (first)
                counts[0] = sh_del_sheilta(0, counts[0], data, kFirstMenu);
            if (second)
                counts[1] = sh_del_sheilta(1, counts[1], data, kSecondMenu);
        }
    });
}

void add_catalogue_line_to_designer(qry::FormulaEditor& designer, const QString& data, bool toCopy) {
    guarded(QStringLiteral("add_catalogue_line_to_designer"), [&] {
        const CatalogueLine line = readLine(data);
        QVariant num = line.number, name = line.visualName;
        bool status = line.enabled;
        QString owner = vb::Trim(line.owner), automatic = line.automatic, longName = vb::Trim(line.longName);
        int kind = line.kind;
        if (toCopy) {
            int generator = vb::CInt(vb::Val(line.generator));
            designer.add_num_sheilta_to_copy(num, name, status, owner, generator, automatic, kind, longName);
        } else {
            QString generator = vb::Trim(line.generator);
            designer.add_num_sheilta(num, name, status, owner, generator, automatic, kind, longName);
        }
    });
}

} // namespace veltra
