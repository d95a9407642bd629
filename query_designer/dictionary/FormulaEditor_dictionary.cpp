// The catalogue trees of the designer: the data dictionary, the functions,
// the fields of the client's open screens with the parameters folder, and
// the generator list, each read from its file.

#include "shell/FormulaEditor_trap.h"

#include "shell/designer_captions.h"

#include "dictionary/catalogue_tree.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/dictionary_names.h"
#include "dictionary/duv_tables.h"
#include "shell/designer_paths.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

namespace veltra::qry {
namespace {

// The general dictionary's lines into its tree and the name lookup. A group
// or a table runs over many lines: its columns are compared as they stand
// in the line and trimmed and made into texts only when they change; a
// field makes its key, its title and its name once each.
void buildGeneralDictionary(const catalogue_text& read, CatalogueTree& tree, DictionaryNames& names) {
    const QString folder = QStringLiteral("f"), leaf = QStringLiteral("s"), top = QStringLiteral("NULL");
    // Views into the text held by read, not copies, so read has to outlive the loop. They hold the
    // raw columns of the last line that changed them, while the strings below hold the finished
    // texts.
    QStringView groupColumn, tableColumn, typeColumn;
    QString group, table, typeCode;
    // An empty first column would compare equal to the empty starting view, so the first line is
    // forced through. Without it that group would get no folder, and every field below would hang
    // on a parent that was not built.
    bool first = true;
    // A line is a field; its group and table add a few more.
    tree.reserve(read.lines.size() + read.lines.size() / 8);
    for (const QStringView line : read.lines) {
        const general_dic_columns c = readGeneralDicColumns(line);
        if (first || !sameCatalogueField(c.group_title, groupColumn)) {
            // The reversed title is both key and text of the folder, so the tables below must name
            // this same reversed string as their parent.
            group = vb::StrReverse(catalogueFieldOf(c.group_title));
            tree.build(folder, top, group, group);
            groupColumn = c.group_title;
            // A new group starts its first table again, even one of the
            // name before.
            tableColumn = {};
            // Cleared with the view: a line whose table column is empty then goes under an empty
            // table name, not under the last table of the previous group.
            table.clear();
        }
        if (!sameCatalogueField(c.table_name, tableColumn)) {
            table = catalogueFieldOf(c.table_name).toString();
            const QString title = vb::StrReverse(catalogueFieldOf(c.table_title));
            tree.build(folder, group, table, title);
            // The table is also the first leaf in its own folder, with the same key and title, so
            // it can be picked like a field.
            tree.build(leaf, table, table, title);
            tableColumn = c.table_name;
        }
        if (first || !sameCatalogueField(c.type_code, typeColumn)) {
            typeCode = catalogueTypeCode(catalogueFieldOf(c.type_code));
            typeColumn = c.type_code;
        }
        const QStringView field = catalogueFieldOf(c.field_name);
        // "table.field," written straight into its one allocation.
        QString key(table.size() + field.size() + 2, Qt::Uninitialized);
        QChar* at = std::copy(table.cbegin(), table.cend(), key.data());
        *at++ = QLatin1Char('.');
        at = std::copy(field.begin(), field.end(), at);
        *at = QLatin1Char(',');
        names.add(table, field.toString());
        // The key is moved away here and must not be used afterwards. The type code is the one
        // kept from the last line where that column changed.
        tree.build(leaf, table, std::move(key), vb::StrReverse(catalogueFieldOf(c.field_title)), typeCode);
        first = false;
    }
}

} // namespace

// Loads the general dictionary when generator is -1, otherwise the dictionary of one generator. A
// missing file returns before anything changes, so the present tree, title and names stay.
void FormulaEditor::load_db(const QString& file, int generator, const QVariant& joinFile, const QString& title) {
    member("load_db", [&] {
        if (!QFileInfo(file).isFile()) {
            display_msg(10, msgbox::Critical, msgbox::OkOnly);
            return;
        }
        init_flex(flex_db, QStringLiteral("Right"));
        lbl_duv->setText(title);
        // Only the general dictionary sets its number here. For a generator the caller has to
        // store the number first, as flex_duv_list_DblClick does.
        state_.num_duv = generator == -1 ? -1 : state_.num_duv;
        state_.dictionary_names.clear();
        const std::optional<catalogue_text> read = readCatalogueText(file);
        if (!read)
            throw vb::VbError(vb::FileNotFound);
        // Stays empty for the general dictionary, for a missing join file and for one that cannot
        // be read. The tables reader then gets a null pointer and the dictionary loads without
        // joins.
        std::optional<QStringList> joins;
        if (generator > 0 && QFileInfo(joinFile.toString()).isFile())
            joins = readCatalogueLines(joinFile.toString());
        // Made for either dictionary: it empties the generator's table list.
        DuvTablesReader tables(state_.arr_duv_tables, state_.duv_tables_count, joins ? &*joins : nullptr);
        // Shared by the normal and the failing end, so the grid is closed and the folder state
        // reset in both before a fault travels on.
        const auto finishTree = [this] {
            end_build_flex(flex_db);
            state_.tree_builder.reset_folders();
        };
        // A line that fails ends the reading; the tree keeps what was read
        // before it.
        try {
        if (generator == -1) {
            buildGeneralDictionary(*read, tree_db_, state_.dictionary_names);
        } else {
            QString lastTable;
            bool first = true;
            for (const QStringView view : read->lines) {
                const QString line = view.toString();
                const duv_file_line l = readDuvFileLine(line);
                // Only neighbouring lines are compared, so the file should keep the lines of a
                // table together: tables A, A, B, A ask for a folder three times, not two.
                if (first || l.table_name != lastTable) {
                    tree_db_.build(QStringLiteral("f"), QStringLiteral("NULL"), l.table_name, l.table_title);
                    lastTable = l.table_name;
                }
                tables.add(line, l);
                // The key carries the alias after the field: table "CUST", field "NAME" and alias
                // "a" give "CUST.NAME, @ a". General dictionary keys end at the comma instead.
                tree_db_.build(QStringLiteral("s"), l.table_name,
                               l.table_name + QLatin1Char('.') + l.field_name + QStringLiteral(", @ ") + l.alias,
                               l.field_title, l.type_code);
                // Just the first character of the alias goes into the lookup, so "a1" is stored as
                // "a" and a leading blank as an empty text. The tree key above keeps the alias
                // whole.
                state_.dictionary_names.add(l.table_name, l.field_name, l.alias.left(1).trimmed());
                first = false;
            }
        }
        } catch (...) {
            finishTree();
            throw;
        }
        finishTree();
    });
}

// Fills the function tree from the file, then adds a fixed folder of special fields. A file that
// cannot be read ends the procedure without a message and without that folder.
void FormulaEditor::load_functions(const QString& file) {
    member("load_functions", [&] {
        init_flex(flex_func, QStringLiteral("Left"));
        const std::optional<QStringList> lines = readCatalogueLines(file);
        if (!lines)
            return;
        for (const QString& line : *lines) {
            const func_line l = readFuncLine(line);
            // The name is both key and shown text; kind and parent come straight from the file.
            tree_func_.build(l.kind, l.parent, l.name, l.name);
        }
        const QString special = QStringLiteral("Special Fields");
        tree_func_.build(QStringLiteral("f"), QStringLiteral("NULL"), special, special);
        // Key, caption name and default Hebrew text. The apostrophes and question marks belong to
        // the key, so they go into the tree with it.
        static const char* const specials[][3] = {{"'?sp.Conc?'", "sp_Conc", "קונצרן"},
                                                  {"'?sp.Hevra?'", "sp_Hevra", "חברה"},
                                                  {"'?sp.Shana?'", "sp_Shana", "שנה"},
                                                  {"'?sp.today?'", "sp_today", "תאריך נכחי"},
                                                  {"'?sp.User?'", "sp_User", "משתמש"}};
        for (const auto& [key, caption, text] : specials)
            tree_func_.build(QStringLiteral("s"), special, QString::fromLatin1(key), designerCaption(caption, text));
        end_build_flex(flex_func);
        state_.tree_builder.reset_folders();
    });
}

// Builds the tree of screen fields and closes it with the parameters folder. An empty file still
// gives that folder; an unreadable one ends quietly without it.
void FormulaEditor::load_screen(const QString& file) {
    member("load_screen", [&] {
        init_flex(flex_screen, QStringLiteral("Right"));
        const std::optional<QStringList> lines = readCatalogueLines(file);
        if (!lines)
            return;
        for (const QString& line : *lines) {
            // An empty or one-character line counts as a broken file, not as one to skip. The grid
            // is closed before the throw.
            if (line.size() < 2) {
                // What was read so far stays in the tree; the parameters
                // folder is not added.
                end_build_flex(flex_screen);
                throw vb::VbError(vb::InvalidProcedureCall);
            }
            const screen_line l = readScreenLine(line);
            // A parent of exactly "NULL" marks a top row, keyed by its description. Any other row
            // is a field: parent "ORD" and field "NUM" give the key "?ORD.NUM?".
            const bool field = l.parent != QLatin1String("NULL");
            tree_screen_.build(l.kind, l.parent,
                               field ? QLatin1Char('?') + l.parent + QLatin1Char('.') + l.field_name + QLatin1Char('?')
                                     : l.description,
                               l.description);
        }
        tree_screen_.build(QStringLiteral("f"), QStringLiteral("NULL"), QStringLiteral("SP"),
                           designerCaption("SP", "פרמטרים"));
        end_build_flex(flex_screen);
        state_.tree_builder.reset_folders();
        // The parameters folder was built last, so it is taken to be the last row: with 5 rows,
        // row 4. A node built after it would receive this formatting in its place.
        const int rows = flex_screen->Rows();
        QFont bold = flex_screen->font();
        bold.setBold(true);
        bold.setUnderline(true);
        flex_screen->setCellFont(rows - 1, 0, bold);
        flex_screen->setCellForeColor(rows - 1, 0, QColor(128, 0, 0));
    });
}

void FormulaEditor::load_duv_list() {
    member("load_duv_list", [&] {
        init_flex(flex_duv_list, QStringLiteral("Right"));
        const std::optional<QStringList> lines =
            readCatalogueLines(underCurrPath(state_.curr_path, {QStringLiteral("duv_files"), QStringLiteral("duv_names.rec")}));
        if (!lines)
            return;
        QString lastGroup;
        bool first = true;
        for (const QString& line : *lines) {
            const duv_names_line l = readDuvNamesLine(line);
            if (first || l.group_code != lastGroup) {
                // The group code is the folder key its generators name as parent; code and name
                // together are only the shown text.
                tree_duv_list_.build(QStringLiteral("f"), QStringLiteral("NULL"), l.group_code,
                                     l.group_code + QStringLiteral("   ") + l.group_name);
                lastGroup = l.group_code;
            }
            // Pads the number to nine places: "123" gets six blanks, and a number of nine or more
            // gets none, so the name follows it directly.
            const QString gap(std::max<qsizetype>(0, 9 - l.shown_number.size()), QLatin1Char(' '));
            // The key is the shown number, while the file number travels as the extra value. The
            // double click reads them back from columns 2 and 3 and builds file names from the
            // latter.
            tree_duv_list_.build(QStringLiteral("s"), l.group_code, l.shown_number,
                                 QStringLiteral("     ") + l.shown_number + gap + l.generator_name, l.file_number);
            first = false;
        }
        // The general dictionary is a folder without children, so the double click knows it by its
        // key "-1" and not by its kind.
        tree_duv_list_.build(QStringLiteral("f"), QStringLiteral("NULL"), QStringLiteral("-1"),
                             QString::fromUtf8("כללי"), QStringLiteral("-1"));
        end_build_flex(flex_duv_list);
        state_.tree_builder.reset_folders();
    });
}

void FormulaEditor::flex_for_sql_init() {
    member("flex_for_sql_init", [&] {
        flex_for_sql->setCols(4);
        // One row leaves just the headings; the loop bound has to match both the column count and
        // the titles.
        flex_for_sql->setRows(1);
        static const char* const titles[] = {"select", "from", "where", "order_by"};
        for (int c = 0; c < 4; ++c)
            flex_for_sql->setTextMatrix(0, c, QString::fromLatin1(titles[c]));
    });
}

} // namespace veltra::qry
