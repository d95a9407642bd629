// The local query file: what a save writes (in code page 1255) and a load
// brings back, the file name proposed, and the files a load refuses
// whole.

#include "catalogue_test_support.h"

#include "grids/parms_columns.h"

#include "common_dialog/common_dialog.h"
#include "richtext/rich_text_box.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>

namespace veltra::qry::testing {
namespace {

// Drives the editor through save_query_2_file and load_query_from_file and judges them by the text
// on disk, the editor's state and the message boxes raised. The file dialog is replaced by an
// answerer that records the request and hands back chosen, so the save, the load and the files
// written by hand share one path. A round trip takes a snapshot, changes the editor, loads and
// compares snapshots. duvEvents counts the generator event, which a load must not raise. The
// answerer holds the fixture's this, so it has to be removed before the fixture goes.
class QueryFileTest : public CatalogueTest {
protected:
    QList<commondialog::Request> dialogs;
    QString chosen; // the file the dialog gives back; empty: closed
    int duvEvents = 0;

    // The answerer reads chosen when a dialog opens, not when it is installed, so a test can
    // change or clear the path later. While startWithEvents runs chosen is still empty, and a
    // dialog opened there would count as closed. The event is connected after the start, so
    // nothing the start raises is counted.
    void SetUp() override {
        CatalogueTest::SetUp();
        commondialog::setAnswerer([this](const commondialog::Request& r) {
            dialogs << r;
            commondialog::Answer a;
            a.accepted = !chosen.isEmpty();
            a.fileName = chosen;
            return a;
        });
        startWithEvents();
        QObject::connect(editor.get(), &FormulaEditor::AfterSelecetDuv, [this] { ++duvEvents; });
        chosen = base() + QStringLiteral("duv_qry/query.b2q");
    }
    // The answerer goes first, because it writes into dialogs and reads chosen, which do not
    // outlive the fixture.
    void TearDown() override {
        commondialog::setAnswerer({});
        CatalogueTest::TearDown();
    }
    QString fileText() const { return codepage::decode(veltra::testing::readFileBytes(chosen)); }
    void writeFile(const QStringList& lines) { writeLines(chosen, lines); }
    // Returns what follows the marker, with its leading blank, which is why the expected texts
    // begin with one. A box without the marker gives an empty string. The index must exist, hence
    // the size assertions before the calls.
    QString errorLabel(int box) const { return boxes[box].text.section(u("השגיאה ארעה בפרוצדורה :"), 1); }

    // A query with something in every part the file keeps.
    void fillQuery() {
        // The setters take a non-const QString&, so they need named variables and would not accept
        // a temporary.
        QString number = QStringLiteral("12"), name = QStringLiteral("sales"), longName = u("מכירות לפי לקוח"),
                user = QStringLiteral("dana");
        editor->setNum_sheilta(number);
        editor->setName_sheilta(name);
        editor->setLong_Name_sheilta(longName);
        editor->setUser_name(user);
        editor->refresh_sh_type(2);
        editor->set_txt_sql(QStringLiteral("SELECT a\r\nFROM b\r\nWHERE c = 'x'"));
        // A blank alias would come back empty: the file keeps no blank values.
        output(1, QStringLiteral("orders"), QStringLiteral("order_no"), QStringLiteral("o"));
        editor->Set_flex_sadot_text(u("ךסמ"), 1, 1);
        // The save has to write this width as 10.2 and the load has to turn that back into 1180.
        editor->Set_flex_sadot_col_width(1, 1180);
        // Row 19 of column 1: the row comes before the column here, as it does in the keys of the
        // file.
        editor->Set_flex_sadot_text(QStringLiteral("True"), 19, 1);
        criteria(1, QStringLiteral("orders"), QStringLiteral("cust_name"), {QStringLiteral("= 'x'")},
                 QStringLiteral("o"));
        sort(1, QStringLiteral("orders"), QStringLiteral("order_no"), true, QStringLiteral("o"));
        // A complete parameter row: the load re-checks the rows, and an
        // incomplete one would bring its message and its cell's entry rule.
        editor->Set_flex_parms_text(QStringLiteral("from date"), 1, kParmName);
        editor->Set_flex_parms_text(QStringLiteral("7"), 1, kParmType);
        editor->Set_flex_parms_text(QStringLiteral("10"), 1, kParmLength);
        editor->Set_flex_parms_text(u("ל"), 1, kParmLookup);
        QString v;
        // Copies the value into v, since the setters' QString& cannot bind to the const parameter.
        // Passing the setter as a member pointer keeps an option to one line.
        const auto set = [&](void (FormulaEditor::*setter)(QString&), const QString& value) {
            v = value;
            (editor.get()->*setter)(v);
        };
        set(&FormulaEditor::setOPE_sw_main_head, u("ל"));
        set(&FormulaEditor::setOPE_sw_total_sum, u("ל"));
        set(&FormulaEditor::setOPE_w_total_sum_fore_color, QStringLiteral("255"));
        set(&FormulaEditor::setOPE_w_total_sum_back_color, QStringLiteral("16711680"));
        set(&FormulaEditor::setOPE_sw_middle_sum, u("למטה"));
        set(&FormulaEditor::setOPE_line_space, QStringLiteral("2"));
        set(&FormulaEditor::setOPE_view_or_print, u("מסך"));
        set(&FormulaEditor::setOPE_num_copys, QStringLiteral("3"));
        set(&FormulaEditor::setOPE_sw_num_pages, u("ל"));
        set(&FormulaEditor::setOPE_sw_show_grid_lines, u("ל"));
        set(&FormulaEditor::setOPE_w_font_name, QStringLiteral("David"));
        set(&FormulaEditor::setOPE_w_font_size, QStringLiteral("14"));
        set(&FormulaEditor::setOPE_sw_Hide_sh, QStringLiteral("1"));
        set(&FormulaEditor::setOPE_sw_ChkParms, QStringLiteral("0"));
        set(&FormulaEditor::setOPE_Cmb_DataSource, QStringLiteral("Ora"));
    }
    // Everything a load sets, to compare before and after.
    QStringList snapshot() {
        // The 22 single values come first, then the cells of the four grids row by row, then one
        // column width. Two snapshots share this order, so the index in a failure message tells
        // the value: 0 is the number, 5 the statement, 21 the data source. Inserting a value
        // shifts the ones after it.
        QStringList s{editor->Num_sheilta(),          editor->Name_sheilta(),
                      editor->Long_Name_sheilta(),    editor->User_name(),
                      editor->type_sheilta(),         editor->Text(),
                      editor->sw_auto(),              editor->OPE_sw_main_head(),
                      editor->OPE_sw_total_sum(),     editor->OPE_w_total_sum_fore_color(),
                      editor->OPE_w_total_sum_back_color(), editor->OPE_sw_middle_sum(),
                      editor->OPE_line_space(),       editor->OPE_view_or_print(),
                      editor->OPE_num_copys(),        editor->OPE_sw_num_pages(),
                      editor->OPE_sw_show_grid_lines(), editor->OPE_w_font_name(),
                      editor->OPE_w_font_size(),      editor->OPE_sw_Hide_sh(),
                      editor->OPE_sw_ChkParms(),      editor->OPE_Cmb_DataSource()};
        // The font-detail row shows the report font once a column loads.
        for (grid::FlexGrid* g : {editor->flex_sadot, editor->flex_criteria, editor->flex_sort, editor->flex_parms})
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 1; c < g->Cols(); ++c)
                    if (g != editor->flex_sadot || r != 13)
                        s << g->TextMatrix(r, c);
        // A width is not part of the cell text, so the loops above miss it; column 1 is the one
        // fillQuery gives a width.
        s << QString::number(editor->Get_flex_sadot_col_width(1));
        return s;
    }
};

// The file is compared with literal text before it is loaded, because a format mistake shared by
// the save and the load would survive the round trip unnoticed.
TEST_F(QueryFileTest, SaveThenLoadBringsTheQueryBack) {
    fillQuery();
    editor->save_query_2_file();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, commondialog::Kind::Save);
    EXPECT_EQ(dialogs[0].filter, QStringLiteral("Text (*.b2q)|*.b2q"));
    // The proposed name carries 000, the value no_knisa holds, and the query number 12. It is a
    // proposal: the text is then read from chosen, the path the dialog gave back.
    EXPECT_EQ(dialogs[0].initialPath, base() + QStringLiteral("duv_qry/Kov-000-12.b2q"));
    EXPECT_EQ(editor->state().no_knisa, QStringLiteral("000"));

    const QString text = fileText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[KOV QUERY]\r\nQ_NO=12\r\n"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Q_DUV_NUM=-1\r\n")));
    // A statement that ends with a quote is kept inside a pair of them.
    EXPECT_TRUE(text.contains(QStringLiteral("Q_SQL=\"SELECT a") + QChar(0xA5) + QStringLiteral("FROM b") + QChar(0xA5) +
                              QStringLiteral("WHERE c = 'x'\"\r\n")));
    // The caption fills a field of 50 characters and the width follows without a separator, so the
    // padding is what marks where the width begins.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1,1=") + u("ךסמ").leftJustified(50) + QStringLiteral("10.2\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n1,2=\r\n"))) << "an empty caption as an empty value";
    EXPECT_TRUE(veltra::testing::readFileBytes(chosen).contains(codepage::encode(u("ךסמ")))) << "code page 1255";
    const QStringList sections{"[KOV QUERY]", "[tab_1-sadot]", "[tab_2-criteria]", "[tab_2-operation_detais]",
                               "[tab_3-sort]", "[VeltraQry]", "[tab_4-parms]"};
    // Starting from 0, the first section passes at offset 0, as 0 > -1, while a missing one gives
    // -1 and fails. After that a section has to be found no earlier than the one before it.
    qsizetype at = 0;
    for (const QString& section : sections) {
        const qsizetype found = text.indexOf(section);
        EXPECT_GT(found, at - 1) << section.toStdString();
        at = found;
    }

    const QStringList saved = snapshot();
    editor->new_sheilta();
    // These three get values other than the saved ones (99 for 12, 0 for 1, Sql for Ora), so the
    // load has something to bring back in them. The ASSERT_NE below makes sure the comparison
    // cannot pass on an unchanged editor.
    QString other = QStringLiteral("99"), none = QStringLiteral("0"), source = QStringLiteral("Sql");
    editor->setNum_sheilta(other);
    editor->setOPE_sw_Hide_sh(none);
    editor->setOPE_Cmb_DataSource(source);
    ASSERT_NE(snapshot(), saved);
    editor->load_query_from_file();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    QStringList loaded = snapshot();
    // The caption comes back in its field of 50.
    const int captionAt = saved.indexOf(u("ךסמ"));
    // Checked before the index is used, as indexOf gives -1 when the caption is absent. The padded
    // caption is then put back to its short form, so the loop can compare the lists value by
    // value.
    ASSERT_GE(captionAt, 0);
    EXPECT_EQ(loaded[captionAt], u("ךסמ").leftJustified(50));
    loaded[captionAt] = u("ךסמ");
    ASSERT_EQ(loaded.size(), saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i)
        EXPECT_EQ(loaded[i], saved[i]) << "value " << i;
    // Column 2 was saved with an empty caption and no width, so the load gives it the standard
    // width from the state.
    EXPECT_EQ(editor->Get_flex_sadot_col_width(2), editor->state().res_factor_1020);
    EXPECT_NE(editor->txt_back_formula->toPlainText(), editor->txt_formula->toPlainText()) << "loaded, not saved";
    // The file holds Q_DUV_NUM=-1, and loading it does not raise the generator event.
    EXPECT_EQ(duvEvents, 0);
}

TEST_F(QueryFileTest, TheStatementComesBackWholeAndItsYenSignsAsLineBreaks) {
    // 7 + 12000 = 12007 characters, so a read that stopped at a smaller fixed buffer would show up
    // as a shorter text.
    const QString longStatement = QStringLiteral("SELECT ") + QStringLiteral("x").repeated(12000);
    struct Case {
        QString statement, back;
    } const cases[] = {{longStatement, longStatement},
                       {QStringLiteral("a") + QChar(0xA5) + QStringLiteral("b"), QStringLiteral("a\r\nb")}};
    // The save marks a line break with the character 0xA5. A statement that already holds one
    // therefore cannot be told apart afterwards, and a, 0xA5, b comes back as a, CR LF, b.
    for (const Case& c : cases) {
        // Removing the file and emptying the statement before the load leaves the newly saved file
        // as the source of the text compared.
        QFile::remove(chosen);
        editor->set_txt_sql(c.statement);
        editor->save_query_2_file();
        editor->set_txt_sql(QString());
        editor->load_query_from_file();
        EXPECT_EQ(editor->Text(), c.back) << c.back.size();
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// Reading drops outer blanks and one pair of quotes, so a value that has its own must be wrapped
// in an extra pair when saved. Unwrapped, 'a' or 'b' would come back as a' or 'b.
TEST_F(QueryFileTest, ValuesWithBlanksOrQuotesAtTheirEndsComeBackAsWritten) {
    const QStringList values{QStringLiteral("'a' or 'b'"), u("'דנה'"),     QStringLiteral(" padded "),
                             QStringLiteral("\"both\""),   QStringLiteral("'x\""), QStringLiteral("= 'x' ")};
    grid::FlexGrid& criteria = *editor->flex_criteria;
    // Row 0 is left alone and the six values go into rows 1 to 6, so the grid needs at least seven
    // rows.
    ASSERT_GT(criteria.Rows(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        criteria.setTextMatrix(int(i) + 1, 1, values[i]);
    QString statement = QStringLiteral("'SELECT' ");
    editor->set_txt_sql(statement);
    editor->save_query_2_file();
    // The cells are emptied so that a load which skipped a key could not pass on the old content.
    for (qsizetype i = 0; i < values.size(); ++i)
        criteria.setTextMatrix(int(i) + 1, 1, QString());
    editor->set_txt_sql(QString());
    editor->load_query_from_file();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(criteria.TextMatrix(int(i) + 1, 1), values[i]);
    EXPECT_EQ(editor->Text(), statement);
    EXPECT_TRUE(fileText().contains(QStringLiteral("\r\n1,1=\"'a' or 'b'\"\r\n"))) << fileText().toStdString();

    // A file written before: its values read as they always did.
    writeFile({QStringLiteral("[KOV QUERY]"), QStringLiteral("Q_NO=5"), QStringLiteral("Q_DUV_NUM=-1"),
               QStringLiteral("Q_SQL= 'SELECT 1' "), QStringLiteral("[tab_2-criteria]"), QStringLiteral("1,1= 'x' "),
               QStringLiteral("2,1=\"y\""), QStringLiteral("3,1=plain")});
    // These values lack the extra pair: blank, 'x', blank gives x, "y" gives y, and plain stays as
    // it is.
    editor->load_query_from_file();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(editor->Text(), QStringLiteral("SELECT 1"));
    EXPECT_EQ(criteria.TextMatrix(1, 1), QStringLiteral("x"));
    EXPECT_EQ(criteria.TextMatrix(2, 1), QStringLiteral("y"));
    EXPECT_EQ(criteria.TextMatrix(3, 1), QStringLiteral("plain"));
}

TEST_F(QueryFileTest, AReadOnlyFileEndsTheSaveInTheErrorBox) {
    fillQuery();
    writeFile({QStringLiteral("[KOV QUERY]"), QStringLiteral("Q_NO=1")});
    // Without write permission the save cannot replace the text written above, and that text must
    // still be there at the end.
    QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    editor->save_query_2_file();
    // Write permission is given back before the assertions, so a failing one cannot leave a
    // read-only file behind for the clean-up.
    QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(errorLabel(0), QStringLiteral(" Ocx_formula_editor --- save_query_2_file"));
    EXPECT_EQ(fileText(), QStringLiteral("[KOV QUERY]\r\nQ_NO=1\r\n"));
}

TEST_F(QueryFileTest, AFileThatFailsAtAValueChangesNothing) {
    fillQuery();
    const QStringList before = snapshot();
    // The header alone is the first case, as it has no Q_DUV_NUM. The other cases add a bad value
    // after good ones such as Q_NO=55, and none of the good ones may reach the editor either. A
    // load that assigned values as it read them would fail here.
    const QStringList header{QStringLiteral("[KOV QUERY]"), QStringLiteral("Q_NO=55"), QStringLiteral("Q_NA=other"),
                             QStringLiteral("Q_SQL=SELECT z")};
    struct Case {
        const char* what;
        QStringList more;
    } const cases[] = {
        {"no Q_DUV_NUM", {}},
        {"a colour in letters", {"Q_DUV_NUM=-1", "[tab_2-operation_detais]", "total_sum_back_color=red"}},
        {"a width in letters", {"Q_DUV_NUM=-1", "[tab_1-sadot]", "1,1=" + QStringLiteral("c").leftJustified(50) + "wide"}},
        {"a check box in letters", {"Q_DUV_NUM= 3", "[VeltraQry]", "ChkHide=yes"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a count of one means this load raised one box.
        boxes.clear();
        writeFile(header + c.more);
        editor->load_query_from_file();
        ASSERT_EQ(boxes.size(), 1) << c.what;
        EXPECT_EQ(errorLabel(0), QStringLiteral(" Ocx_formula_editor --- load_query_from_file")) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
        // The last file names generator 3 ahead of its bad check box, and the generator must still
        // be the one from before the load.
        EXPECT_EQ(editor->num_duv(), QStringLiteral("-1")) << c.what;
    }
}

TEST_F(QueryFileTest, DefaultsGeneratorsAndAClosedDialog) {
    // Without "VeltraQry": 0, 1 and "Sql"; a generator the list lacks
    // leaves the dictionary, one it holds loads it without the event.
    QString on = QStringLiteral("1"), off = QStringLiteral("0"), source = QStringLiteral("Ora");
    // The three options start at the opposite of their defaults, so the checks show that the load
    // sets them and does not merely leave them alone.
    editor->setOPE_sw_Hide_sh(on);
    editor->setOPE_sw_ChkParms(off);
    editor->setOPE_Cmb_DataSource(source);
    writeFile({QStringLiteral("[KOV QUERY]"), QStringLiteral("Q_NO=5"), QStringLiteral("Q_DUV_NUM= 99"),
               QStringLiteral("Q_SH_TYPE=1x")});
    editor->load_query_from_file();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).text.toStdString();
    EXPECT_EQ(editor->OPE_sw_Hide_sh(), QStringLiteral("0"));
    EXPECT_EQ(editor->OPE_sw_ChkParms(), QStringLiteral("1"));
    EXPECT_EQ(editor->OPE_Cmb_DataSource(), QStringLiteral("Sql"));
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 1) << "the leading number";
    EXPECT_EQ(editor->num_duv(), QStringLiteral("-1"));
    // No Q_SH_TYPE this time: the type goes from the 1 of the previous load back to 0.
    writeFile({QStringLiteral("[KOV QUERY]"), QStringLiteral("Q_NO=5"), QStringLiteral("Q_DUV_NUM= 7")});
    editor->load_query_from_file();
    EXPECT_EQ(editor->num_duv(), QStringLiteral("7"));
    EXPECT_EQ(editor->combo_type_sh->currentIndex(), 0) << "no type: 0";
    EXPECT_EQ(duvEvents, 0);

    // A closed dialog still checks the parameters and asks for generator 0.
    chosen.clear();
    // chosen is empty now, so the answer is not accepted. The query number stays at the 5 of the
    // last load while the generator goes from 7 to 0.
    editor->load_query_from_file();
    EXPECT_EQ(editor->num_duv(), QStringLiteral("0"));
    EXPECT_EQ(editor->combo_NoSheilta->currentText(), QStringLiteral("5"));
    editor->save_query_2_file();
    // Three loads and one save; the two closed dialogs count as well, since the request is
    // recorded before the answer is made.
    EXPECT_EQ(dialogs.size(), 4);
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
} // namespace veltra::qry::testing
