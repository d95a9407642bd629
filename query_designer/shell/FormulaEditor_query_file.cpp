// The local query file (*.b2q): the header, the statement, the four
// definition grids cell by cell and the output options, in an INI file in
// the system's code page, chosen through the common dialogs in duv_qry.
//
// The file is written in one pass, and a write that fails says so. It is
// read whole, every value that must be a number checked, before anything
// of the designer changes: a file that fails at a value leaves the query
// shown as it was (a half-loaded query would put one query's header over
// another's grids, for a save to store).

#include "shell/FormulaEditor_trap.h"

#include "grids/code_words.h"
#include "grids/flex_sadot.h"
#include "shell/designer_paths.h"

#include "common_dialog/common_dialog.h"
#include "grid/flex_grid.h"
#include "profile/profile_file.h"
#include "richtext/rich_text_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>

#include <cmath>
#include <vector>

namespace veltra::qry {
namespace {

const QString kQryFileHeader = QStringLiteral("KOV QUERY");
const QString kQryFileSadot = QStringLiteral("tab_1-sadot");
const QString kQryFileCriteria = QStringLiteral("tab_2-criteria");
const QString kQryFileOptions = QStringLiteral("tab_2-operation_detais");
const QString kQryFileSort = QStringLiteral("tab_3-sort");
const QString kQryFileVeltra = QStringLiteral("VeltraQry");
const QString kQryFileParms = QStringLiteral("tab_4-parms");

constexpr int kQryCaptionField = 50;
constexpr int kQryWidthMargin = 160;
const QChar kQryLineBreakMark(0x00A5); // the yen sign

QString qryFileFilter() { return QStringLiteral("Text (*.b2q)|*.b2q"); }
QString qryCellKey(int row, int col) { return QString::number(row) + QLatin1Char(',') + QString::number(col); }

// One section of the file as the reader sees it: a value blank or missing
// is the empty text; of two lines with one key the first counts.
class QryFileSection {
public:
    QryFileSection(const QString& section, const QString& path) {
        for (const auto& [key, value] : profile::sectionEntries(section, path)) {
            const QString name = key.toLower();
            if (!values_.contains(name))
                values_.insert(name, value);
        }
    }
    QString value(const QString& key, const QString& fallback = QString()) const {
        const QString v = values_.value(key.toLower());
        return v.trimmed().isEmpty() ? fallback : v;
    }

private:
    QHash<QString, QString> values_;
};

// A value as the file keeps it: the reader drops the blanks around a value
// and then one pair of quotes around it, so a value that begins or ends
// with a blank or a quote is written inside a pair of double quotes, which
// the reader takes off again. Other values are written as they stand, as
// the files written before hold them.
QString qryFileValue(const QString& value) {
    if (value.isEmpty())
        return value;
    const auto guarded = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('"') || c == QLatin1Char('\'');
    };
    return guarded(value.front()) || guarded(value.back()) ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

// The cells of a grid, rows 1 to the last within each column 1 to the last.
std::vector<QString> qryReadCells(const QryFileSection& section, const grid::FlexGrid& grid) {
    std::vector<QString> cells;
    cells.reserve(size_t(std::max(0, grid.Cols() - 1)) * size_t(std::max(0, grid.Rows() - 1)));
    for (int c = 1; c < grid.Cols(); ++c)
        for (int r = 1; r < grid.Rows(); ++r)
            cells.push_back(section.value(qryCellKey(r, c)));
    return cells;
}

void qryWriteCells(std::vector<profile::Entry>& out, const QString& section, const grid::FlexGrid& grid) {
    for (int c = 1; c < grid.Cols(); ++c)
        for (int r = 1; r < grid.Rows(); ++r)
            out.push_back({section, qryCellKey(r, c), grid.TextMatrix(r, c)});
}

void qryApplyCells(grid::FlexGrid& grid, const std::vector<QString>& cells) {
    size_t i = 0;
    for (int c = 1; c < grid.Cols(); ++c)
        for (int r = 1; r < grid.Rows(); ++r)
            grid.setTextMatrix(r, c, cells[i++]);
}

// A number the file must hold where the designer needs one.
double qryFileNumber(const QString& text) {
    if (!vb::IsNumeric(text))
        throw vb::VbError(vb::TypeMismatch);
    return vb::Val(text);
}

// A query file read whole and checked.
struct QryFileQuery {
    QString number, name, longName, user, autoLetter, statement;
    int generator = 0;
    int type = 0;
    std::vector<QString> sadot, criteria, sort, parms;
    // Output columns whose caption value carries the column's width.
    QHash<int, int> captionWidths;
    QString mainHead, totalSum, foreColour, backColour, middleSum, lineSpace, viewOrPrint, copies, pages, gridLines,
        fontName, fontSize;
    QString hide, parmsCheck, dataSource;
};

} // namespace

void FormulaEditor::save_query_2_file() {
    member("save_query_2_file", [&] {
        if (state_.no_knisa.isEmpty())
            state_.no_knisa = QStringLiteral("000");
        commondialog::Request request;
        request.kind = commondialog::Kind::Save;
        request.filter = qryFileFilter();
        request.initialPath =
            underCurrPath(state_.curr_path, {QStringLiteral("duv_qry"), QStringLiteral("Kov-") + state_.no_knisa +
                                                                           QLatin1Char('-') +
                                                                           combo_NoSheilta->currentText().trimmed() +
                                                                           QStringLiteral(".b2q")});
        const commondialog::Answer answer = commondialog::ask(this, request);
        if (!answer.accepted || answer.fileName.isEmpty())
            return;
        const QString path = answer.fileName;

        std::vector<profile::Entry> out;
        const QString& h = kQryFileHeader;
        out.push_back({h, QStringLiteral("Q_NO"), combo_NoSheilta->currentText()});
        out.push_back({h, QStringLiteral("Q_NA"), combo_NameSheilta->currentText()});
        out.push_back({h, QStringLiteral("Q_LNA"), txt_long_NameSheilta->text()});
        out.push_back({h, QStringLiteral("Q_USER"), combo_user->currentText()});
        out.push_back({h, QStringLiteral("Q_DUV_NUM"),
                       (state_.num_duv >= 0 ? QStringLiteral(" ") : QString()) + QString::number(state_.num_duv)});
        out.push_back({h, QStringLiteral("Q_SH_TYPE"), QString::number(combo_type_sh->currentIndex())});
        out.push_back({h, QStringLiteral("Q_AUTO_SW"), state_.sw_auto});
        QString statement = txt_formula->text();
        statement.replace(QLatin1String("\r\n"), QString(kQryLineBreakMark));
        out.push_back({h, QStringLiteral("Q_SQL"), statement});

        // A caption keeps its column's width beside it; a longer caption
        // than its field is cut to it, so that the width stays readable.
        const grid::FlexGrid& sadot = *flex_sadot;
        for (int c = 1; c < sadot.Cols(); ++c)
            for (int r = 1; r < sadot.Rows(); ++r) {
                QString cell = sadot.TextMatrix(r, c);
                if (r == kRowCaption && !cell.trimmed().isEmpty())
                    cell = cell.leftJustified(kQryCaptionField, QLatin1Char(' '), true) +
                           QString::number(double(sadot.ColWidth(c) - kQryWidthMargin) / 100.0, 'g', 15);
                out.push_back({kQryFileSadot, qryCellKey(r, c), cell});
            }
        qryWriteCells(out, kQryFileCriteria, *flex_criteria);

        const QString& o = kQryFileOptions;
        out.push_back({o, QStringLiteral("main_head"), OPE_sw_main_head()});
        out.push_back({o, QStringLiteral("total_sum"), OPE_sw_total_sum()});
        out.push_back({o, QStringLiteral("total_sum_fore_color"), OPE_w_total_sum_fore_color()});
        out.push_back({o, QStringLiteral("total_sum_back_color"), OPE_w_total_sum_back_color()});
        out.push_back({o, QStringLiteral("middle_sum"), OPE_sw_middle_sum()});
        out.push_back({o, QStringLiteral("txt_line_space"), OPE_line_space()});
        out.push_back({o, QStringLiteral("view_or_print"), OPE_view_or_print()});
        out.push_back({o, QStringLiteral("num_copys"), OPE_num_copys()});
        out.push_back({o, QStringLiteral("num_pages"), OPE_sw_num_pages()});
        out.push_back({o, QStringLiteral("show_grid_lines"), OPE_sw_show_grid_lines()});
        out.push_back({o, QStringLiteral("font_name"), combo_font_name->currentText()});
        out.push_back({o, QStringLiteral("font_size"), OPE_w_font_size()});

        qryWriteCells(out, kQryFileSort, *flex_sort);
        out.push_back({kQryFileVeltra, QStringLiteral("ChkHide"), OPE_sw_Hide_sh()});
        out.push_back({kQryFileVeltra, QStringLiteral("ChkParms"), OPE_sw_ChkParms()});
        out.push_back({kQryFileVeltra, QStringLiteral("DataSource"), OPE_Cmb_DataSource()});
        qryWriteCells(out, kQryFileParms, *flex_parms);

        // The generator's number keeps the blank of its sign, which the
        // reader drops.
        for (profile::Entry& entry : out)
            if (entry.key != QLatin1String("Q_DUV_NUM"))
                entry.value = qryFileValue(entry.value);

        // A file marked read-only stays as it is, whoever asks.
        const QFileInfo file(path);
        if (file.exists() && !(file.permissions() & QFileDevice::WriteOwner))
            throw vb::VbError(vb::PermissionDenied);
        if (profile::writeStrings(out, path) != profile::WriteOutcome::Written)
            throw vb::VbError(vb::PermissionDenied);
    });
}

void FormulaEditor::load_query_from_file() {
    member("load_query_from_file", [&] {
        if (state_.no_knisa.isEmpty())
            state_.no_knisa = QStringLiteral("000");
        commondialog::Request request;
        request.kind = commondialog::Kind::Open;
        request.filter = qryFileFilter();
        request.initialPath = underCurrPath(state_.curr_path, {QStringLiteral("duv_qry")});
        const commondialog::Answer answer = commondialog::ask(this, request);
        const QString path = answer.accepted ? answer.fileName : QString();
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            refresh_parms();
            refresh_duv(0);
            return;
        }

        // Read and checked: a value that fails stops here, nothing changed.
        QryFileQuery q;
        const QryFileSection header(kQryFileHeader, path);
        q.number = header.value(QStringLiteral("Q_NO"));
        q.name = header.value(QStringLiteral("Q_NA"));
        q.longName = header.value(QStringLiteral("Q_LNA"));
        q.user = header.value(QStringLiteral("Q_USER"));
        q.generator = vb::CInt(qryFileNumber(header.value(QStringLiteral("Q_DUV_NUM"))));
        q.type = vb::CInt(vb::Val(header.value(QStringLiteral("Q_SH_TYPE"))));
        if (q.type < 0 || q.type >= combo_type_sh->count())
            throw vb::VbError(vb::InvalidPropertyValue);
        q.autoLetter = header.value(QStringLiteral("Q_AUTO_SW"));
        q.statement = header.value(QStringLiteral("Q_SQL"));
        q.statement.replace(kQryLineBreakMark, QStringLiteral("\r\n"));

        q.sadot = qryReadCells(QryFileSection(kQryFileSadot, path), *flex_sadot);
        const int sadotRows = flex_sadot->Rows() - 1;
        for (int c = 1; c < flex_sadot->Cols() && sadotRows > 0; ++c) {
            QString& caption = q.sadot[size_t((c - 1) * sadotRows)];
            if (caption.size() <= kQryCaptionField)
                continue;
            const double width = qryFileNumber(caption.mid(kQryCaptionField));
            q.captionWidths.insert(c, vb::CLng(width * 100 + kQryWidthMargin));
            caption = caption.left(kQryCaptionField);
        }
        q.criteria = qryReadCells(QryFileSection(kQryFileCriteria, path), *flex_criteria);

        const QryFileSection options(kQryFileOptions, path);
        q.mainHead = options.value(QStringLiteral("main_head"));
        q.totalSum = options.value(QStringLiteral("total_sum"));
        q.foreColour = options.value(QStringLiteral("total_sum_fore_color"));
        q.backColour = options.value(QStringLiteral("total_sum_back_color"));
        for (const QString& colour : {q.foreColour, q.backColour})
            if (!colour.trimmed().isEmpty())
                vb::CLng(qryFileNumber(colour));
        q.middleSum = options.value(QStringLiteral("middle_sum"));
        q.lineSpace = options.value(QStringLiteral("txt_line_space"));
        q.viewOrPrint = options.value(QStringLiteral("view_or_print"));
        q.copies = options.value(QStringLiteral("num_copys"));
        q.pages = options.value(QStringLiteral("num_pages"));
        q.gridLines = options.value(QStringLiteral("show_grid_lines"));
        q.fontName = options.value(QStringLiteral("font_name"));
        q.fontSize = options.value(QStringLiteral("font_size"));

        q.sort = qryReadCells(QryFileSection(kQryFileSort, path), *flex_sort);
        q.parms = qryReadCells(QryFileSection(kQryFileParms, path), *flex_parms);
        const QryFileSection veltra(kQryFileVeltra, path);
        q.hide = veltra.value(QStringLiteral("ChkHide"), QStringLiteral("0"));
        q.parmsCheck = veltra.value(QStringLiteral("ChkParms"), QStringLiteral("1"));
        q.dataSource = veltra.value(QStringLiteral("DataSource"), QStringLiteral("Sql"));
        for (const QString& check : {q.hide, q.parmsCheck})
            vb::CInt(qryFileNumber(check));

        // Applied, in the order the file's sections are read.
        combo_NoSheilta->setEditText(q.number);
        combo_NameSheilta->setEditText(q.name);
        txt_long_NameSheilta->setText(q.longName);
        combo_user->setEditText(q.user);
        state_.sw_auto = q.autoLetter;
        set_txt_sql(q.statement);
        update_sw_auto_icon();
        refresh_sh_type(q.type);

        grid::FlexGrid& sadot = *flex_sadot;
        size_t i = 0;
        for (int c = 1; c < sadot.Cols(); ++c) {
            for (int r = 1; r < sadot.Rows(); ++r) {
                const QString& value = q.sadot[i++];
                if (r == kRowCaption && q.captionWidths.contains(c)) {
                    sadot.setTextMatrix(r, c, value);
                    sadot.setColWidth(c, q.captionWidths.value(c));
                    continue;
                }
                if (r == kRowCaption) {
                    sadot.setColWidth(c, state_.res_factor_1020);
                } else if (r == kRowOperation) {
                    disable_middle_sum_operation_rows(c);
                    disable_more_data_operation_rows(c);
                    disable_calc_data_operation_rows(c);
                    if (!value.trimmed().isEmpty() && q.type == 2)
                        set_rows_by_operation_type(value, c);
                } else if (r == kRowSubtotal) {
                    sw_enabled_more_rows(value, c);
                } else if (r == kRowCellColor) {
                    // The type list already shows the file's type.
                    Set_flex_sadot_text(value, r, c);
                }
                sadot.setTextMatrix(r, c, value);
            }
            refresh_cell_font_details(c);
        }
        qryApplyCells(*flex_criteria, q.criteria);

        const QString yes = yesLetter(), no = noLetter();
        if (q.mainHead.trimmed() == yes || q.mainHead.trimmed() == no)
            setOPE_sw_main_head(q.mainHead);
        if (q.totalSum.trimmed() == yes || q.totalSum.trimmed() == no)
            setOPE_sw_total_sum(q.totalSum);
        if (!q.foreColour.trimmed().isEmpty())
            setOPE_w_total_sum_fore_color(q.foreColour);
        if (!q.backColour.trimmed().isEmpty())
            setOPE_w_total_sum_back_color(q.backColour);
        if (q.middleSum.trimmed() == QString::fromUtf8("למעלה") || q.middleSum.trimmed() == QString::fromUtf8("למטה"))
            setOPE_sw_middle_sum(q.middleSum);
        const auto notBlank = [](const QString& v) { return !v.trimmed().isEmpty(); };
        if (notBlank(q.lineSpace))
            setOPE_line_space(q.lineSpace);
        if (notBlank(q.viewOrPrint))
            setOPE_view_or_print(q.viewOrPrint);
        if (notBlank(q.copies))
            setOPE_num_copys(q.copies);
        if (notBlank(q.pages))
            setOPE_sw_num_pages(q.pages);
        if (notBlank(q.gridLines))
            setOPE_sw_show_grid_lines(q.gridLines);
        if (notBlank(q.fontName))
            setOPE_w_font_name(q.fontName);
        if (notBlank(q.fontSize))
            setOPE_w_font_size(q.fontSize);

        qryApplyCells(*flex_sort, q.sort);
        qryApplyCells(*flex_parms, q.parms);
        setOPE_sw_Hide_sh(q.hide);
        setOPE_sw_ChkParms(q.parmsCheck);
        setOPE_Cmb_DataSource(q.dataSource);

        refresh_parms();
        refresh_duv(q.generator);
    });
}

} // namespace veltra::qry
