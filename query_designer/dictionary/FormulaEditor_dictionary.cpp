// The catalogue trees of the designer: the data dictionary, the functions,
// the fields of the client's open screens with the parameters folder, and
// the generator list; and picking a dictionary field into the output grid.

#include "shell/FormulaEditor_trap.h"

#include "dictionary/catalogue_tree.h"
#include "dictionary/dictionary_files.h"
#include "dictionary/dictionary_names.h"
#include "dictionary/duv_tables.h"
#include "grids/flex_sadot.h"
#include "shell/designer_paths.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

namespace veltra::qry {
namespace {

// The general dictionary's lines into its tree and the name lookup. A group
// or a table runs over many lines: its columns are compared as they stand
// in the line and trimmed and made into texts only when they change; a
// field makes its key, its title and its name once each.
void buildGeneralDictionary(const catalogue_text& read, CatalogueTree& tree, DictionaryNames& names) {
    const QString folder = QStringLiteral("f"), leaf = QStringLiteral("s"), top = QStringLiteral("NULL");
    QStringView groupColumn, tableColumn, typeColumn;
    QString group, table, typeCode;
    bool first = true;
    // A line is a field; its group and table add a few more.
    tree.reserve(read.lines.size() + read.lines.size() / 8);
    for (const QStringView line : read.lines) {
        const general_dic_columns c = readGeneralDicColumns(line);
        if (first || !sameCatalogueField(c.group_title, groupColumn)) {
            group = vb::StrReverse(catalogueFieldOf(c.group_title));
            tree.build(folder, top, group, group);
            groupColumn = c.group_title;
            // A new group starts its first table again, even one of the
            // name before.
            tableColumn = {};
            table.clear();
        }
        if (!sameCatalogueField(c.table_name, tableColumn)) {
            table = catalogueFieldOf(c.table_name).toString();
            const QString title = vb::StrReverse(catalogueFieldOf(c.table_title));
            tree.build(folder, group, table, title);
            tree.build(leaf, table, table, title);
            tableColumn = c.table_name;
        }
        if (first || !sameCatalogueField(c.type_code, typeColumn)) {
            typeCode = catalogueTypeCode(catalogueFieldOf(c.type_code));
            typeColumn = c.type_code;
        }
        const QStringView field = catalogueFieldOf(c.field_name);
        QString key;
        key.reserve(table.size() + field.size() + 2);
        key.append(table).append(QLatin1Char('.')).append(field).append(QLatin1Char(','));
        tree.build(leaf, table, key, vb::StrReverse(catalogueFieldOf(c.field_title)), typeCode);
        names.add(table, field.toString());
        first = false;
    }
}

} // namespace

void FormulaEditor::simun_curr_flex() {
    member("simun_curr_flex", [&] {
        const std::pair<grid::FlexGrid*, const char*> trees[] = {
            {flex_db, "db"}, {flex_screen, "screen"}, {flex_func, "functions"}, {flex_duv_list, "duv_list"}};
        for (const auto& [tree, name] : trees) {
            const bool current = state_.curr_tree == QLatin1String(name);
            tree->setProperty("current", current);
            tree->setBackColorFixed(current ? QColor(255, 255, 225) : QColor());
        }
    });
}

void FormulaEditor::load_db(const QString& file, int generator, const QVariant& joinFile, const QString& title) {
    member("load_db", [&] {
        if (!QFileInfo(file).isFile()) {
            display_msg(10, msgbox::Critical, msgbox::OkOnly);
            return;
        }
        tree_db_.init(*flex_db, false);
        QFont font = flex_db->font();
        font.setFamily(QStringLiteral("Zivori_D2I_rod_2"));
        flex_db->setFont(font);
        lbl_duv->setText(title);
        state_.num_duv = generator == -1 ? -1 : state_.num_duv;
        state_.dictionary_names.clear();
        const std::optional<catalogue_text> read = readCatalogueText(file);
        if (!read)
            throw vb::VbError(vb::FileNotFound);
        std::optional<QStringList> joins;
        if (generator > 0 && QFileInfo(joinFile.toString()).isFile())
            joins = readCatalogueLines(joinFile.toString());
        // Made for either dictionary: it empties the generator's table list.
        DuvTablesReader tables(state_.arr_duv_tables, state_.duv_tables_count, joins ? &*joins : nullptr);
        if (generator == -1) {
            buildGeneralDictionary(*read, tree_db_, state_.dictionary_names);
        } else {
            QString lastTable;
            bool first = true;
            for (const QStringView view : read->lines) {
                const QString line = view.toString();
                const duv_file_line l = readDuvFileLine(line);
                if (first || l.table_name != lastTable) {
                    tree_db_.build(QStringLiteral("f"), QStringLiteral("NULL"), l.table_name, l.table_title);
                    lastTable = l.table_name;
                }
                tables.add(line, l);
                tree_db_.build(QStringLiteral("s"), l.table_name,
                               l.table_name + QLatin1Char('.') + l.field_name + QStringLiteral(", @ ") + l.alias,
                               l.field_title, l.type_code);
                state_.dictionary_names.add(l.table_name, l.field_name, l.alias.left(1).trimmed());
                first = false;
            }
        }
        tree_db_.end_build(*flex_db);
    });
}

void FormulaEditor::load_functions(const QString& file) {
    member("load_functions", [&] {
        tree_func_.init(*flex_func, true);
        const std::optional<QStringList> lines = readCatalogueLines(file);
        if (!lines)
            return;
        for (const QString& line : *lines) {
            const func_line l = readFuncLine(line);
            tree_func_.build(l.kind, l.parent, l.name, l.name);
        }
        const QString special = QStringLiteral("Special Fields");
        tree_func_.build(QStringLiteral("f"), QStringLiteral("NULL"), special, special);
        static const char* const specials[][2] = {{"'?sp.Conc?'", "קונצרן"},
                                                  {"'?sp.Hevra?'", "חברה"},
                                                  {"'?sp.Shana?'", "שנה"},
                                                  {"'?sp.today?'", "תאריך נכחי"},
                                                  {"'?sp.User?'", "משתמש"}};
        for (const auto& [key, text] : specials)
            tree_func_.build(QStringLiteral("s"), special, QString::fromLatin1(key), QString::fromUtf8(text));
        tree_func_.end_build(*flex_func);
    });
}

void FormulaEditor::load_screen(const QString& file) {
    member("load_screen", [&] {
        tree_screen_.init(*flex_screen, false);
        const std::optional<QStringList> lines = readCatalogueLines(file);
        if (!lines)
            return;
        for (const QString& line : *lines) {
            if (line.size() < 2) {
                // What was read so far stays in the tree; the parameters
                // folder is not added.
                tree_screen_.end_build(*flex_screen);
                throw vb::VbError(vb::InvalidProcedureCall);
            }
            const screen_line l = readScreenLine(line);
            const bool field = l.parent != QLatin1String("NULL");
            tree_screen_.build(l.kind, l.parent,
                               field ? QLatin1Char('?') + l.parent + QLatin1Char('.') + l.field_name + QLatin1Char('?')
                                     : l.description,
                               l.description);
        }
        tree_screen_.build(QStringLiteral("f"), QStringLiteral("NULL"), QStringLiteral("SP"),
                           QString::fromUtf8("פרמטרים"));
        const int rows = tree_screen_.end_build(*flex_screen);
        if (state_.screen_base_rows == 0)
            state_.screen_base_rows = rows;
        QFont bold = flex_screen->font();
        bold.setBold(true);
        bold.setUnderline(true);
        flex_screen->setCellFont(rows - 1, 0, bold);
        flex_screen->setCellForeColor(rows - 1, 0, QColor(128, 0, 0));
    });
}

void FormulaEditor::load_duv_list() {
    member("load_duv_list", [&] {
        tree_duv_list_.init(*flex_duv_list, false);
        QFont font = flex_duv_list->font();
        font.setPointSize(10);
        flex_duv_list->setFont(font);
        flex_duv_list->setBackColor(QColor(100, 238, 249));
        flex_duv_list->setBackColorBkg(QColor(100, 238, 249));
        const std::optional<QStringList> lines =
            readCatalogueLines(underCurrPath(state_.curr_path, {QStringLiteral("duv_files"), QStringLiteral("duv_names.rec")}));
        if (!lines)
            return;
        QString lastGroup;
        bool first = true;
        for (const QString& line : *lines) {
            const duv_names_line l = readDuvNamesLine(line);
            if (first || l.group_code != lastGroup) {
                tree_duv_list_.build(QStringLiteral("f"), QStringLiteral("NULL"), l.group_code,
                                     l.group_code + QStringLiteral("   ") + l.group_name);
                lastGroup = l.group_code;
            }
            const QString gap(std::max<qsizetype>(0, 9 - l.shown_number.size()), QLatin1Char(' '));
            tree_duv_list_.build(QStringLiteral("s"), l.group_code, l.shown_number,
                                 QStringLiteral("     ") + l.shown_number + gap + l.generator_name, l.file_number);
            first = false;
        }
        tree_duv_list_.build(QStringLiteral("f"), QStringLiteral("NULL"), QStringLiteral("-1"),
                             QString::fromUtf8("כללי"), QStringLiteral("-1"));
        tree_duv_list_.end_build(*flex_duv_list);
    });
}

void FormulaEditor::flex_duv_list_DblClick() {
    member("flex_duv_list_DblClick", [&] {
        const int row = flex_duv_list->Row();
        if (row < 0)
            return;
        const QString kind = flex_duv_list->TextMatrix(row, 1);
        const QString number = flex_duv_list->TextMatrix(row, 3).trimmed();
        if (kind != QLatin1String("s") && number != QLatin1String("-1"))
            return;
        // The number becomes part of two file names: only written digits
        // may go there, checked before anything changes.
        if (number != QLatin1String("-1") && !isGeneratorFileNumber(number))
            throw vb::VbError(vb::InvalidProcedureCall);
        if (number != QString::number(state_.num_duv)) {
            state_.num_duv = vb::CInt(vb::Val(number));
            if (state_.num_duv == -1)
                load_db(underCurrPath(state_.curr_path, {QStringLiteral("duv_files"), QStringLiteral("veltra_dic.rec")}),
                        -1, QVariant(), QString::fromUtf8("כללי"));
            else
                load_db(underCurrPath(state_.curr_path, {QStringLiteral("duv_files"),
                                                         QStringLiteral("duv_file_") + number + QStringLiteral(".rec")}),
                        state_.num_duv,
                        underCurrPath(state_.curr_path, {QStringLiteral("duv_files"),
                                                         QStringLiteral("duv_join_") + number + QStringLiteral(".rec")}),
                        flex_duv_list->TextMatrix(row, 0).trimmed());
        }
        img_close_Click();
        combo_NoSheilta->setFocus();
        emit AfterSelecetDuv();
    });
}

void FormulaEditor::flex_for_sql_init() {
    member("flex_for_sql_init", [&] {
        flex_for_sql->setCols(4);
        flex_for_sql->setRows(1);
        static const char* const titles[] = {"select", "from", "where", "order_by"};
        for (int c = 0; c < 4; ++c)
            flex_for_sql->setTextMatrix(0, c, QString::fromLatin1(titles[c]));
    });
}

void FormulaEditor::combo_excel_formula_init() {
    member("combo_excel_formula_init", [&] {
        combo_excel_formula->clear();
        combo_excel_formula->setProperty("formulas", QStringList());
        const std::optional<QStringList> lines =
            readCatalogueLines(underCurrPath(state_.curr_path, {QStringLiteral("duv_files"), QStringLiteral("excel_func.z2u")}));
        if (!lines)
            throw vb::VbError(vb::FileNotFound);
        QStringList formulas;
        for (const QString& line : *lines) {
            const excel_func_line l = readExcelFuncLine(line);
            combo_excel_formula->addItem(l.name);
            formulas.append(l.formula);
            combo_excel_formula->setProperty("formulas", formulas);
        }
    });
}

} // namespace veltra::qry
