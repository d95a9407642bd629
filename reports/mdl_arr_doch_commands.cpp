// The report's in-band commands: the cycle of a pending command and its
// argument inside field placing, and what each command does.

#include "mdl_arr_doch_commands.h"

#include "CaptionModule.h"
#include "PdfModule.h"
#include "foundation_state.h"
#include "mdl_arr_doch.h"
#include "mdl_arr_doch_pages.h"
#include "mdl_arr_doch_trap.h"
#include "mdl_printers.h"
#include "mdl_Maintenance.h"
#include "mdl_Maintenance_files.h"
#include "mdl_system.h"
#include "mdl_word.h"
#include "report_delivery.h"
#include "report_output_paths.h"
#include "reports_state.h"
#include "station_settings.h"

#include "folders/folders.h"
#include "print/page_document.h"
#include "print/page_items.h"
#include "print/print_preview.h"
#include "print/printer_registry.h"
#include "print/report_picture.h"
#include "z2u_func/c_general.h"

#include "vb/vb_values.h"

#include <QFileInfo>

namespace veltra {
namespace {

const QString kPrinterCommand = QStringLiteral("#KOV_PRINTER:");
const QString kSavePdf = QStringLiteral("#KOV_SAVE_PDF:");
const QString kSaveWord = QStringLiteral("#KOV_SAVE_WORD:");
const QString kSaveTxt = QStringLiteral("#KOV_SAVE_TXT:");
const QString kSaveText = QStringLiteral("#TOV_SAVE_TEXT:");
const QString kSignPdf = QStringLiteral("#TOV_SIGN_PDF:");
const QString kPic = QStringLiteral("#KOV_PIC:");
const QString kLogo = QStringLiteral("#KOV_LOGO:");
const QString kLogoBottom = QStringLiteral("#KOV_LOGO_BOTTOM:");
const QString kLinkFile = QStringLiteral("#KOV_LINK_FILE:");
const QString kAttachFile = QStringLiteral("#KOV_ATTACH_FILE:");
const QString kKeepRowHeight = QStringLiteral("#KOV_KEEP_ROW_HEIGHT:");
// The second step of the saving recipients: the field after the address
// names the file.
const QString kUpdateSaveFile = QStringLiteral("#KOV_UPDATE_SAVE_FILE");
const QString kDirectPrint = QStringLiteral("direct_print");
const QString kDirectText = QStringLiteral("direct_text");

bool isMailingRecipient(const QString& command) {
    return command == QLatin1String("email to:") || command == QLatin1String("eng email to:");
}
bool isSavingRecipient(const QString& command) {
    return command == QLatin1String("save_email to:") || command == QLatin1String("save_eng email to:");
}
bool isRecipient(const QString& command) { return isMailingRecipient(command) || isSavingRecipient(command); }

bool isAnnouncing(const QString& command) {
    static const QStringList commands{kPrinterCommand, kSavePdf,    kSaveWord,  kSaveTxt,     kSaveText,
                                      kSignPdf,        kPic,        kLogo,      kLogoBottom,  kLinkFile,
                                      kAttachFile,     kKeepRowHeight};
    return commands.contains(command) || isRecipient(command);
}

print::PageDocument& previewDoc() { return doch::preview().vp->doc(); }

// A name in the station folder, or beside the program when the station
// names no folder.
QString inStationOrProgramFolder(const QString& name) {
    const QString station = vb::Trim(stationSettings().g_belonging_path);
    return (station.isEmpty() ? GetCurrentPath(QString()) : stationSettings().g_belonging_path) + name;
}

bool hostFileExists(const QString& path) { return QFileInfo(folders::toNativePath(path)).isFile(); }

// A page shows something: a text that is not blank, a frame or a picture
// (the emptied boxes of commands show nothing).
bool pageHoldsSomething(const print::PageDocument& doc, int number) {
    for (const print::PageItem& item : doc.page(number).items) {
        const auto* run = std::get_if<print::TextRun>(&item);
        if (!run || !vb::Trim(run->text).isEmpty())
            return true;
    }
    return false;
}

// A report printed out of sight that changes printer: the pages so far go
// out on the old one as one numbered document, up to the last that holds
// anything (a page just begun is no blank sheet), and the rest starts as a
// new document on the new one, whose pages are numbered on their own.
void switchDirectPrinter(print::PrintPreview& vp, const QString& printer) {
    print::PageDocument& doc = vp.doc();
    doc.EndDoc();
    int last = doc.PageCount();
    while (last > 0 && !pageHoldsSomething(doc, last))
        --last;
    if (last > 0) {
        set_page_n_of_m(vp, 300);
        vp.PrintDoc(false, 1, last);
    }
    vp.setDevice(printer);
    doc.StartDoc();
    ReportsState& r = reportsState();
    r.arr_doch_pages = {doch_page{}};
    r.g_doch_page_idx = 0;
    Ipus_pages(QString());
}

void printerCommand(sade_doch& field) {
    ReportsState& r = reportsState();
    if (r.arr_doch_printers.isEmpty())
        throw vb::VbError(vb::SubscriptOutOfRange);
    qsizetype n = r.arr_doch_printers.size() - 1;
    r.g_doch_printer = vb::Trim(field.text);
    if (!check_exist_printer(r.g_doch_printer)) {
        r.g_doch_printer = stationSettings().g_printer_name;
    } else if (r.g_doch_output == kDirectPrint) {
        print::PrintPreview& vp = *doch::preview().vp;
        if (vp.Device() != r.g_doch_printer)
            switchDirectPrinter(vp, r.g_doch_printer);
    }
    if (r.arr_doch_printers[n].printer_name != r.g_doch_printer) {
        const int32_t page = doch::generatingPage();
        if (r.arr_doch_printers[n].from_page != page) {
            r.arr_doch_printers.append(doch_printer{});
            ++n;
        }
        r.arr_doch_printers[n].from_page = page;
        r.arr_doch_printers[n].printer_name = r.g_doch_printer;
    }
    field.text.clear();
}

// A new entry of a PDF list from the page being generated; the entry
// before it ends on the page before.
template <class Entry>
Entry& nextPdfEntry(QList<Entry>& list, int16_t& count) {
    count += 1;
    while (list.size() <= count)
        list.append(Entry{});
    const int32_t page = doch::generatingPage();
    if (count > 1)
        list[count - 1].to_page = page - 1;
    list[count].from_page = page;
    return list[count];
}

void savePdfCommand(sade_doch& field) {
    ReportsState& r = reportsState();
    pdf_file_rec& entry = nextPdfEntry(r.arr_save_pdf, r.num_save_pdf);
    const QString name = vb::Trim(field.text);
    const QString path = doch_output_file_name(name, kSavePdf);
    // A refused name keeps its entry, so that the pages it covers go to no
    // other file, but nothing is written for it.
    entry.file_name = path.isEmpty() ? QString() : GetFullPathAndCreateNotExists(path);
    entry.sw_sign = r.sw_sign_this_pdf;
    field.text.clear();
}

// The recipient's address; the address stays in the field and is drawn
// after the command's "To:".
void recipientCommand(const QString& command, const sade_doch& field) {
    ReportsState& r = reportsState();
    email_pdf_rec& entry = nextPdfEntry(r.arr_email_pdf, r.g_num_email_pdf);
    const QString address = vb::Trim(field.text);
    const QString kind = general().get_kind_send_to(address);
    entry.send_kind = kind == QLatin1String("EMAIL") ? 1 : kind == QLatin1String("FAX") ? 2 : 3;
    entry.address = address;
    entry.sw_sign = r.sw_sign_this_pdf;
    if (isSavingRecipient(command)) {
        entry.sw_save = true;
        r.g_kov = kUpdateSaveFile;
        return;
    }
    entry.sw_save = false;
    const bool firstOfMailedReport = r.sw_email_doch && r.g_num_email_pdf == 1;
    entry.file_name = GetEmailPdfFileName(firstOfMailedReport ? r.g_email_doch_count + 1 : r.g_num_email_pdf);
    r.g_kov.clear();
}

void saveFileStep(sade_doch& field) {
    ReportsState& r = reportsState();
    if (r.g_num_email_pdf < 1 || r.g_num_email_pdf >= r.arr_email_pdf.size())
        throw vb::VbError(vb::SubscriptOutOfRange);
    r.arr_email_pdf[r.g_num_email_pdf].file_name = word_get_file_name(vb::Trim(field.text));
    field.text.clear();
}

void saveWordCommand(sade_doch& field) {
    ReportsState& r = reportsState();
    if (!r.g_doch_word_mode.isEmpty()) {
        bool saved = true;
        word_save_file(r.g_doch_word_mode, saved);
        word_quit_doc(false);
        if (!saved) {
            FoundationState& f = foundationState();
            f.g_hodaa_text = GetMessage(QStringLiteral("65"), QStringLiteral("שמירת מסמך לדיסק נכשלה  "));
            tipul_hodaa(QStringLiteral("ל"), f.g_hodaa_text, QStringLiteral("ל"));
        }
    } else {
        r.sw_email_in_doch = true;
    }
    r.g_doch_word_mode = word_get_file_name(vb::Trim(field.text));
    word_declaration_new();
    word_add_sade_2_line(true, sade_doch{});
    nihul_doch(QStringLiteral("IPUS"), QString(), QStringLiteral("biz_and_word"));
    field.text.clear();
}

void saveTextCommand(sade_doch& field) {
    ReportsState& r = reportsState();
    const QString name = vb::Trim(field.text);
    if (name.isEmpty()) {
        write_err_doc_line(QStringLiteral("0"), QStringLiteral("Missing File name after ") + kSaveText);
        return;
    }
    // A refused name leaves the report on the preview.
    const QString path = doch_output_file_name(name, kSaveText);
    if (path.isEmpty()) {
        field.text.clear();
        return;
    }
    r.g_doch_text_file = path;
    file_text_clear_variable();
    r.g_doch_output = kDirectText;
    field.text.clear();
}

// A picture at the argument field's place; a missing file leaves the
// argument to be drawn as text.
void pictureCommand(sade_doch& field, double x, int32_t y, const QString& mode, DochFieldAction& action) {
    const QString name = field.text;
    const QString path = doch_path_is_absolute(name) ? name : inStationOrProgramFolder(name);
    if (!hostFileExists(path))
        return;
    if (doch::previewMode(mode)) {
        previewDoc().DrawPicture(folders::toNativePath(path), x, y);
        action.word_picture = path;
    }
    field.text.clear();
}

// A picture centred near the page's bottom, a count of line pitches above
// its edge ("logo.bmp 3"; one pitch when no count ends the name).
void logoBottomCommand(sade_doch& field, const QString& mode) {
    const ReportsState& r = reportsState();
    field.text = vb::Trim(field.text);
    QString name = field.text;
    int count = 1;
    if (field.text.size() >= 2 && vb::IsNumeric(vb::Right(field.text, 2))) {
        count = int(vb::Val(vb::Trim(vb::Right(field.text, 2))));
        name = field.text.left(field.text.size() - 2);
    }
    const QString path = name.contains(QLatin1Char(':')) ? name : inStationOrProgramFolder(name);
    if (!hostFileExists(path) || !doch::previewMode(mode))
        return;
    const QString native = folders::toNativePath(path);
    const std::optional<print::ReportPicture> picture = print::loadReportPicture(native);
    if (!picture)
        throw vb::VbError(481, QStringLiteral("Invalid picture"));
    print::PageDocument& doc = previewDoc();
    const int16_t px = vb::CInt(doc.PageWidth() / 2 - double(picture->widthHimetric) / 3.5);
    const int16_t py = vb::CInt(doc.PageHeight() - 16.0 * 210 / r.g_doch_line_divisor * count);
    doc.DrawPicture(native, px, py);
    word_Add_midBottom_Picture(path, count);
    field.text.clear();
}

void keepRowHeightCommand(sade_doch& field) {
    ReportsState& r = reportsState();
    const QString value = vb::Trim(field.text);
    if (vb::IsNumeric(value)) {
        r.sw_keep_row_height = vb::Val(value) == 1;
        if (r.sw_keep_row_height)
            r.g_doch_row_bottom = -1;
    }
    field.text.clear();
}

// The pending command takes the field as its argument.
void takeArgument(sade_doch& field, double x, int32_t y, const QString& mode, DochFieldAction& action) {
    ReportsState& r = reportsState();
    const QString command = vb::Trim(r.g_kov);
    // Most commands consume their argument and stop pending; the recipients,
    // links and attachments keep the text to be drawn.
    r.g_kov.clear();
    if (command == kPrinterCommand)
        printerCommand(field);
    else if (command == kSavePdf)
        savePdfCommand(field);
    else if (isRecipient(command))
        recipientCommand(command, field);
    else if (command == kUpdateSaveFile)
        saveFileStep(field);
    else if (command == kSaveWord)
        saveWordCommand(field);
    else if (command == kSaveText)
        saveTextCommand(field);
    else if (command == kSignPdf) {
        r.sw_sign_this_pdf = getTochenSignPdf(field);
        field.text.clear();
    } else if (command == kPic || command == kLogo)
        pictureCommand(field, x, y, mode, action);
    else if (command == kLogoBottom)
        logoBottomCommand(field, mode);
    else if (command == kLinkFile)
        action.link_target = field.text;
    else if (command == kAttachFile)
        action.attach = true;
    else if (command == kKeepRowHeight)
        keepRowHeightCommand(field);
}

} // namespace

bool doch_path_is_absolute(const QString& path) {
    return path.contains(QLatin1Char(':')) || path.startsWith(QLatin1String("\\\\"));
}

bool doch_command_before_placing(sade_doch& field, int32_t y, const QString& mode) {
    ReportsState& r = reportsState();
    const QString pending = vb::Trim(r.g_kov);
    if (!pending.isEmpty() && vb::Trim(field.text).isEmpty() && !isRecipient(pending)) {
        r.g_kov.clear();
        return false;
    }
    if (field.text == QLatin1String("#KOV_IPUS:")) {
        tipul_ipus_pages(field, mode);
        return false;
    }
    if (field.text == QLatin1String("#KOV_PAGE:")) {
        tipul_page(field, y);
        if (mode == QLatin1String("biz_and_word")) {
            sade_doch copy = field;
            copy.font_name = vb::Trim(get_sade_font_name(copy.font_name));
            if (vb::Trim(copy.color).isEmpty())
                copy.color = QStringLiteral("0");
            word_add_sade_2_line(false, copy);
        }
        return false;
    }
    if (field.text == QLatin1String("#KOV_PAGES:")) {
        tipul_pages(field);
        return false;
    }
    return true;
}

void doch_command_after_properties(sade_doch& field, double x, int32_t y, const QString& mode,
                                   DochFieldAction& action) {
    ReportsState& r = reportsState();
    // A command field that arrives while another is pending is first that
    // one's argument, and then pending itself.
    const QString announced = vb::Trim(field.text);
    if (!vb::Trim(r.g_kov).isEmpty())
        takeArgument(field, x, y, mode, action);
    if (!isAnnouncing(announced))
        return;
    r.g_kov = announced;
    field.text = isRecipient(announced) ? QStringLiteral("To:") : QString();
    action = DochFieldAction{};
    if (announced != kSaveTxt)
        return;
    r.g_kov.clear();
    if (r.g_doch_output == kDirectPrint) {
        file_text_clear_variable();
        r.g_doch_output = kDirectText;
    } else {
        field.text = QStringLiteral("format to txt file: ");
    }
}

void tipul_link_file(const QString& target, const QString& text) {
    Q_UNUSED(text);
    doch::trapped(QStringLiteral("tipul_link_file"), [&] {
        print::PageDocument& doc = previewDoc();
        doc.StartLink(QStringLiteral("FL|") + target);
        doc.Font.underline = true;
        doc.TextColor = 16711680;
    });
}

void tipul_attach_file(const QString& path) {
    doch::trapped(QStringLiteral("tipul_attach_file"), [&] {
        QString file = path;
        if (file.endsWith(QLatin1String(".doc")))
            file = convert_doc_to_rtf(file);
        if (!file.isEmpty() && file.endsWith(QLatin1String(".rtf")))
            attach_rtf_2_report(file, QStringLiteral("file"));
    });
}

bool getTochenSignPdf(const sade_doch& field) {
    bool sign = false;
    doch::trapped(QStringLiteral("getTochenSignPdf"), [&] {
        const QString word = vb::Trim(field.text).toLower();
        sign = word == QLatin1String("y") || word == QLatin1String("yes") || word == QStringLiteral("כ") ||
               word == QStringLiteral("כן") || word == QLatin1String("true");
    });
    return sign;
}

void ipus_parm_email() {
    doch::trapped(QStringLiteral("ipus_parm_email "), [] { reportsState().g_email_lines.clear(); });
}

} // namespace veltra
