/*
 * Builds the report as a word-processor document, line by line, and also prints rich text into the
 * preview, converts documents to RTF and makes output file names. Fields are prepared and
 * collected into a current line. Writing that line computes its tab stops, then passes each field
 * on to be typed or held as pending text until a format or tab change forces it out. The
 * application, document, selection, line, tabs, pending text and last font live in the shared
 * reports state. A document must be started before fields are written, and the last line and
 * pending text must be flushed before saving. Each operation traps its own faults, so callers look
 * at the state again after a nested call.
 */
#include "mdl_word.h"

#include "MsgBoxModule.h"
#include "foundation_state.h"
#include "frm_print.h"
#include "mdl_Maintenance_files.h"
#include "mdl_Maintenance_values.h"
#include "mdl_system.h"
#include "report_output_paths.h"
#include "reports_state.h"
#include "station_settings.h"

#include "z2u_func/c_general.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "richtext/rtf_reader.h"
#include "richtext/rtf_writer.h"
#include "richtext/word_processor.h"
#include "vb/vb_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>

namespace veltra {
namespace {

const QString kWordFontZ2U = QStringLiteral("Veltra_Z2U");
const QString kWordFontTbl = QStringLiteral("Veltra_tbl");

// A fault of a word-processor operation goes to the common reporter under
// its name, and the operation ends.
template <class Body>
void wordTrapped(const QString& procedure, Body&& body) {
    // Only vb::VbError is caught, and any other exception passes through. A nested operation ends
    // its own fault here, so its caller carries on and learns of it only by asking wordSel() or
    // wordDoc() again.
    try {
        body();
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description(), procedure, false);
    }
}

// The word-processor objects, held by the operation that asks for them: a
// fault reported inside it releases the report's references, not the
// operation's, so what it holds stays valid until it ends.
template <class T>
std::shared_ptr<T> heldWordObject(const std::shared_ptr<QObject>& object) {
    // The returned pointer shares ownership with the stored QObject but points at the typed
    // object, so no second owner arises. An empty reference or an object of another class gives
    // null.
    T* typed = qobject_cast<T*>(object.get());
    return typed ? std::shared_ptr<T>(object, typed) : nullptr;
}
std::shared_ptr<word::Application> wordApp() { return heldWordObject<word::Application>(reportsState().g_word_app); }
std::shared_ptr<word::Document> wordDoc() { return heldWordObject<word::Document>(reportsState().g_word_doc); }
std::shared_ptr<word::Selection> wordSel() { return heldWordObject<word::Selection>(reportsState().g_word_sel); }

// Types whose tab stands at the field's far end, and whose Hebrew text is
// put into reading order.
bool isWordLeftTabType(const QString& type) {
    // The first five types are also those of isWordHebrewType; the last four get the far-end tab
    // without having their text turned round.
    static const QStringList types{"141", "384", "128", "14", "999", "1", "261", "5", "528"};
    return types.contains(type);
}
bool isWordHebrewType(const QString& type) {
    static const QStringList types{"141", "384", "128", "14", "999"};
    return types.contains(type);
}

// The folder of the station's documents, or the temporary folder.
QString wordFolder() {
    const QString station = stationSettings().g_belonging_path;
    return vb::Trim(station).isEmpty() ? general().get_windows_temporary_path(QString()) : station;
}

// Only the last part of the path is checked, not the folders before it. A path that ends in a
// separator has an empty name and counts as bad.
bool badFileName(const QString& path) {
    const QString name = QFileInfo(folders::toNativePath(path)).fileName();
    static const QString invalid = QStringLiteral("*?\"<>|");
    return name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar c) { return invalid.contains(c); });
}

} // namespace

// --- Rich text into the preview ---------------------------------------------

void attach_rtf_2_report(const QString& source, const QString& kind) {
    wordTrapped(QStringLiteral("attach_rtf_2_report---mdl_arr_doch"), [&] {
        frm_print* window = frm_print::loaded();
        if (!window)
            throw vb::VbError(vb::ObjectNotSet);
        // For the kind "string" the source already is the rich text and goes through unchanged.
        QString rtf = source;
        if (kind == QLatin1String("file")) {
            QFile file(folders::toNativePath(source));
            if (file.open(QIODevice::ReadOnly)) {
                rtf = codepage::decode(file.readAll());
            } else {
                // The file is held or barred: a notice prints in its place.
                QTextDocument notice;
                notice.setPlainText(QStringLiteral("לא ניתן לצרף קובץ פתוח"));
                rtf = richtext::writeRtf(notice);
            }
        } else if (kind != QLatin1String("string")) {
            return;
        }
        // The margins belong to the preview document and hold for what is printed after this too,
        // so the old ones are kept and put back after the insertion.
        print::PageDocument& doc = window->vp->doc();
        const double left = doc.MarginLeft;
        const double right = doc.MarginRight;
        doc.MarginLeft = 1000;
        doc.MarginRight = 1000;
        doc.InsertRtf(rtf);
        doc.MarginLeft = left;
        doc.MarginRight = right;
    });
}

// --- File names ---------------------------------------------------------------

QString word_get_file_name(const QString& name) {
    // Stays empty unless the name passes both checks below, so an empty result tells the caller
    // not to write.
    QString result;
    wordTrapped(QStringLiteral("word_get_file_name"), [&] {
        QString file = vb::Trim(name);
        // The name is joined to the folder as it stands, so one leading backslash is dropped:
        // "\a.doc" and "a.doc" give the same path.
        if (file.startsWith(QLatin1Char('\\')))
            file.remove(0, 1);
        const QString path = wordFolder() + file;
        if (badFileName(path)) {
            display_hodaa(QStringLiteral("bad_file_name"), path);
            return;
        }
        if (doch_output_path_refused(vb::Trim(name), path, QStringLiteral("word_get_file_name")))
            return;
        result = path;
    });
    return result;
}

QString GetEmailPdfFileName(int n) {
    try {
        const QString folder = AddSlashToPath(wordFolder());
        QDir dir(folders::toNativePath(folder));
        int highest = 0;
        const QString prefix = QStringLiteral("Veltra_email_");
        for (const QString& file : dir.entryList({prefix + QStringLiteral("*.pdf")}, QDir::Files)) {
            // Takes what stands between the prefix and the four characters of ".pdf": for
            // "Veltra_email_7.pdf", 18 characters long with a prefix of 13, that is one character,
            // "7". Names with something other than a number there are passed over.
            const QString number = file.mid(prefix.size(), file.size() - prefix.size() - 4);
            if (vb::IsNumeric(number))
                highest = std::max(highest, int(vb::Val(number)));
        }
        // With files 3 and 7 present and n = 1 the new number is 8; with none present it is n
        // itself. The file is not created here, so a second call before it is written gives the
        // same name.
        return folder + prefix + QString::number(n + highest) + QStringLiteral(".pdf");
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), QStringLiteral(" at function GetEmailPdfFileName ->line number") +
                                           e.description());
    }
    return QString();
}

QString convert_doc_to_rtf(const QString& path) {
    QString rtfName;
    wordTrapped(QStringLiteral("convert_doc_to_rtf---mdl_arr_doch"), [&] {
        if (path.isEmpty())
            return;
        const QString target = QString(path).replace(QLatin1String(".doc"), QLatin1String(".rtf"));
        const QString native = folders::toNativePath(target);
        if (QFileInfo::exists(native) && !QFile::remove(native))
            throw vb::VbError(vb::PermissionDenied, QStringLiteral("Cannot replace ") + target);
        QFile doc(folders::toNativePath(path));
        if (!doc.open(QIODevice::ReadOnly))
            throw vb::VbError(vb::FileNotFound, QStringLiteral("Cannot open ") + path);
        const QByteArray bytes = doc.readAll();
        if (!richtext::isRtf(bytes)) {
            // Binary word-processor files are neither read nor written here.
            write_err_doc_line(0, QStringLiteral("convert_doc_to_rtf---mdl_arr_doch: not an RTF document, not "
                                                 "converted: ") +
                                      path);
            return;
        }
        QFile out(native);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            throw vb::VbError(vb::PermissionDenied, QStringLiteral("Cannot write ") + target);
        // Set as the last step, so a fault or an early return on the way leaves the empty result
        // that means nothing was converted.
        rtfName = target;
    });
    return rtfName;
}

// --- The document -------------------------------------------------------------

void word_declaration_new() {
    wordTrapped(QStringLiteral("word_declaration_new"), [&] {
        ReportsState& r = reportsState();
        if (!r.g_word_app) {
            r.g_word_app.reset(ObjectFactory::create(QStringLiteral("Word.Application")));
            if (!wordApp()) {
                // An object that is not a word::Application is let go at once, so that the next
                // call tries to create one again instead of finding the reference taken.
                r.g_word_app.reset();
                throw vb::VbError(vb::CannotCreateObject);
            }
        }
        // The local copy keeps the application alive to the end of this block, even if a nested
        // call reports a fault and the state's reference is released.
        const std::shared_ptr<word::Application> held = wordApp();
        word::Application& app = *held;
        if (const auto open = wordDoc())
            open->Close(false);
        r.g_word_sel.reset();
        r.g_word_doc = app.AddDocument();
        wordDoc()->Select();
        r.g_word_sel = app.selection();
        const std::shared_ptr<word::Selection> heldSel = wordSel();
        word::Selection& sel = *heldSel;
        sel.setAlignment(r.sw_email_in_doch ? word::kAlignRight : word::kAlignLeft);
        word::PageSetup& page = sel.PageSetup();
        // The same limit as in word_prepare_tabs_new: a width of 132 gives an upright page with 20
        // cm for the text, 133 a page on its side with 28 cm.
        const bool portrait = r.g_doch_rohav < 133;
        page.orientation = portrait ? 0 : 1;
        page.leftMargin = app.CentimetersToPoints(0);
        page.rightMargin = app.CentimetersToPoints(portrait ? 0.25 : 1);
        page.topMargin = app.CentimetersToPoints(0.5);
        page.bottomMargin = app.CentimetersToPoints(0.5);
        // Both "IPUS" calls return at once when there is no selection, so they have to come after
        // g_word_sel is set. This one clears the pending text and sets the writable width, the
        // next forgets the last font.
        word_line_2_word_new(QStringLiteral("IPUS"));
        sade_doch empty;
        word_set_txt_new(empty, QStringLiteral("IPUS"));
        // One entry more than the line width, as entry 0 is not used by a field. A column within
        // the line gives a position of at least 0.5, so the zeros make the first line of the new
        // document set its tab stops.
        r.arr_word_tabs = QList<float>(std::max<int>(0, r.g_doch_line_width) + 1, 0.0f);
    });
}

void word_tipul_sade(sade_doch& field, const QString& text) {
    wordTrapped(QStringLiteral("word_tipul_sade"), [&] {
        // "====" becomes "----", which word_line_2_word_new then recognises as a ruled line by its
        // "--". A lone "=" is kept.
        QString t = text;
        if (vb::Trim(t) != QLatin1String("="))
            t.replace(QLatin1Char('='), QLatin1Char('-'));
        field.type_code = vb::Trim(field.type_code);
        // A number is not reversed, since its digits already read in the right order, but it still
        // goes through FixTeur like the rest.
        if (isWordHebrewType(field.type_code) && heb(t)) {
            if (!vb::IsNumeric(t))
                t = vb::StrReverse(t);
            t = general().FixTeur(t);
        }
        field.text = t;
        if (!t.isEmpty()) {
            // Text longer than the field is cut on the side away from its alignment: "12345" in a
            // width of 3 becomes "123" when left-aligned and "345" when right-aligned. A negative
            // width counts as 0 and empties the text; another alignment leaves it whole.
            const QString alignment = get_alignment(field.type_code);
            const int width = std::max<int>(0, field.width);
            if (alignment == QLatin1String("LEFT_ALIGN"))
                field.text = t.left(width);
            else if (alignment == QLatin1String("RIGHT_ALIGN"))
                field.text = t.right(width);
        }
        word_add_sade_2_line(false, field);
    });
}

void word_add_sade_2_line(bool reset, const sade_doch& field) {
    // Entry 0 is an empty placeholder, so fields are numbered from 1 and size() - 1 is their
    // count. The line must keep that placeholder, because word_line_2_word_new reads the last
    // entry without checking for an empty list.
    QList<sade_doch>& line = reportsState().arr_word_line;
    if (reset)
        line = QList<sade_doch>{sade_doch{}};
    else
        line.append(field);
}

bool word_prepare_tabs_new(const QString& command, QList<float>& tabs) {
    bool changed = false;
    wordTrapped(QStringLiteral("word_prepare_tabs_new"), [&] {
        ReportsState& r = reportsState();
        word_font_state& state = r.word_font;
        if (command == QLatin1String("IPUS")) {
            r.g_word_pending.clear();
            state.writable_width = r.g_doch_rohav <= 132 ? 20.0f : 28.0f;
            return;
        }
        const int count = int(r.arr_word_line.size()) - 1;
        // A different number of fields counts as a change even where the positions agree, because
        // the paragraph then needs another set of tab stops.
        changed = count != state.sade_count;
        state.sade_count = int16_t(count);
        const float W = r.g_doch_line_width;
        const float L = state.writable_width;
        // A report without a width has no column width: every field stands
        // at column 0, as on the preview.
        const float columnWidth = W > 0 ? L / W : 0.0f;
        // The list grows but is not cut for a shorter line, so entries above count may be left
        // from an earlier line and must not be read as tabs of this one.
        if (r.arr_word_tabs.size() < count + 1)
            r.arr_word_tabs.resize(count + 1, 0.0f);
        for (int i = count; i >= 1; --i) {
            const sade_doch& f = r.arr_word_line[i];
            // Columns count from the right edge, so a higher column gives a smaller position. With
            // L = 20 and W = 100 a column is 0.2 cm: a field at column 11 with width 10 gets 20.5
            // - 4 = 16.5 for a left-tab type (end 20) and 20.5 - 2.2 = 18.3 for the others (end
            // 11).
            const float end = isWordLeftTabType(vb::Trim(f.type_code)) ? float(f.col + f.width - 1) : float(f.col);
            const float position = L + 0.5f - columnWidth * end;
            if (r.arr_word_tabs[i] != position) {
                r.arr_word_tabs[i] = position;
                changed = true;
            }
        }
        if (changed) {
            // The pending text was laid out for the old tab stops, so it is typed before they are
            // cleared. The new ones are added by word_line_2_word_new while it writes the fields.
            if (const auto sel = wordSel()) {
                sel->TypeText(r.g_word_pending);
                sel->clearTabStops();
            }
            r.g_word_pending.clear();
        }
        tabs = r.arr_word_tabs;
    });
    return changed;
}

void word_line_2_word_new(const QString& command) {
    wordTrapped(QStringLiteral("word_line_2_word_new"), [&] {
        std::shared_ptr<word::Selection> sel = wordSel();
        if (!sel)
            return;
        ReportsState& r = reportsState();
        word_font_state& state = r.word_font;
        QList<float> tabs;
        const bool changed = word_prepare_tabs_new(command, tabs);
        // A fault reported meanwhile released the word processor.
        if (!wordSel())
            return;
        if (command == QLatin1String("IPUS")) {
            // A saved spacing below 1 is no usable value, so 12 is taken as the one to return to.
            if (state.saved_line_spacing < 1)
                state.saved_line_spacing = 12;
            return;
        }
        QList<sade_doch>& line = r.arr_word_line;
        const int count = int(line.size()) - 1;
        // Line spacing holds for the whole paragraph, so the font of the line's last field alone
        // decides it; the character spacing is set again for each field in the loop below.
        if (vb::Trim(line.constLast().font_name) == kWordFontZ2U) {
            state.saved_line_spacing = float(sel->lineSpacing());
            sel->setLineSpacing(14);
            sel->Font.Spacing = -0.25;
            state.condensed = 1;
        } else if (state.condensed) {
            sel->setLineSpacing(state.saved_line_spacing);
            sel->Font.Spacing = 0;
            state.condensed = 0;
        }
        const std::shared_ptr<word::Application> app = wordApp();
        // Typing runs from left to right while columns count from the right, so the last field,
        // which stands leftmost when fields were added in rising column order, is typed first and
        // meets the first tab stop.
        for (int i = count; i >= 1; --i) {
            // A fault reported while writing releases the word processor.
            sel = wordSel();
            if (!sel || i >= line.size())
                return;
            // A reference into the shared line, so the font size set below is the one
            // word_set_txt_new reads.
            sade_doch& f = line[i];
            if (vb::Trim(f.font_name) == kWordFontZ2U) {
                if (f.text.contains(QLatin1String("--"))) {
                    sel->Font.Spacing = -0.5;
                    f.font_size = QStringLiteral("7");
                } else {
                    sel->Font.Spacing = -0.25;
                }
                state.condensed = 1;
            } else if (state.condensed) {
                sel->Font.Spacing = 0;
                state.condensed = 0;
            }
            // A left tab starts the text at the field's far end, which is its left edge on the
            // page; a right tab makes the text end at the field's column. An unchanged layout
            // keeps the stops already in the paragraph.
            if (changed && app && i < tabs.size())
                sel->addTabStop(app->CentimetersToPoints(tabs[i]),
                                isWordLeftTabType(vb::Trim(f.type_code)) ? word::kAlignLeft : word::kAlignRight, 0);
            word_set_txt_new(f, QString());
        }
    });
}

void word_set_txt_new(sade_doch& field, const QString& command) {
    wordTrapped(QStringLiteral(" word_set_txt_new"), [&] {
        const std::shared_ptr<word::Selection> sel = wordSel();
        if (!sel)
            return;
        ReportsState& r = reportsState();
        word_font_state& state = r.word_font;
        QString& pending = r.g_word_pending;
        if (command == QLatin1String("IPUS")) {
            // An empty font name and a size of -1 match no ordinary field, so the first field
            // written after this sets its formatting in full.
            state.font_name.clear();
            state.font_name_bi.clear();
            state.bold.clear();
            state.color.clear();
            state.underline.clear();
            state.font_size = -1;
            state.pic_col = 0;
            state.pic_left = 0;
            return;
        }
        // A blank field shows no formatting, so its font is not compared. It still needs its tab,
        // or the fields after it would land one tab stop too early.
        if (vb::Trim(field.text).isEmpty()) {
            if (r.sw_word_format_changed) {
                sel->TypeText(pending + QLatin1Char('\t') + field.text);
                pending.clear();
                r.sw_word_format_changed = false;
            } else {
                pending += QLatin1Char('\t') + field.text;
            }
            return;
        }
        if (vb::Trim(field.type_code) == QLatin1String("-1")) {
            const std::shared_ptr<word::Document> doc = wordDoc();
            if (!doc)
                return;
            // The field's text is the picture's path. What is pending must be typed first and then
            // the tab, so that the insertion point, whose position is read below, stands at the
            // picture's own place.
            sel->TypeText(pending);
            pending.clear();
            sel->TypeText(QStringLiteral("\t"));
            if (!doc->AddInlinePicture(field.text))
                throw vb::VbError(481, QStringLiteral("Invalid picture"));
            const double top = sel->Information(word::kVerticalPositionRelativeToPage);
            double left = sel->Information(word::kHorizontalPositionRelativeToPage);
            const int column = int(sel->Information(word::kFirstCharacterColumnNumber));
            // The horizontal position can come back negative; at the remembered character column
            // the previous picture's position is used instead. The first picture remembers its
            // column plus one: at column 2 it stores 3, so a following one at column 3 can take
            // over its position.
            if (left < 0 && column == state.pic_col)
                left = state.pic_left;
            state.pic_col = state.pic_col == 0 ? column + 1 : column;
            // Only a floating shape can be placed freely, so the inline picture is converted. A
            // negative index means there is no shape to place, and the picture stays in the line.
            const int index = doc->ConvertFirstInlineShape();
            if (index < 0)
                return;
            word::FloatingShape& shape = doc->Shapes[index];
            shape.lockAnchor = true;
            if (left < 1) {
                shape.left = shape.width;
            } else {
                // The tab position is the picture's right edge: at 300 with a width of 80 it
                // starts at 220. The state keeps the 300, not the 220, for the next picture.
                shape.left = left - shape.width;
                shape.top = top;
            }
            state.pic_left = int32_t(left);
            shape.wrapType = 3;
            shape.zOrder = 5;
            return;
        }
        const QString fontName = vb::Trim(field.font_name);
        // This font has a fixed size and wider character spacing, whatever size the field asks
        // for. The spacing goes back to 0 at the first field with text in another font.
        if (fontName == kWordFontTbl) {
            field.font_size = QStringLiteral("8");
            sel->Font.Spacing = 0.3;
        } else if (state.font_name == kWordFontTbl) {
            sel->Font.Spacing = 0;
        }
        const bool fontDiffers = fontName != state.font_name || fontName != state.font_name_bi;
        // Any fraction of the size is dropped, so "9.5" compares and is set as 9.
        const int16_t size = int16_t(vb::Val(field.font_size));
        const bool sizeDiffers = size != state.font_size;
        const QString bold = vb::Trim(field.bold);
        const bool boldDiffers = bold != state.bold;
        const QString colour = vb::Trim(field.color);
        const bool colourDiffers = colour != state.color;
        const bool underlineDiffers = field.underline != state.underline;
        if (fontDiffers)
            state.font_name = fontName;
        if (sizeDiffers)
            state.font_size = size;
        if (boldDiffers)
            state.bold = bold;
        if (colourDiffers)
            state.color = colour;
        if (underlineDiffers)
            state.underline = field.underline;
        if (fontDiffers || sizeDiffers || boldDiffers || colourDiffers || underlineDiffers)
            r.sw_word_format_changed = true;
        // Text in the same format is only collected, with its tab, and reaches the document in one
        // piece at the next change of format or tabs.
        if (!r.sw_word_format_changed) {
            pending += QLatin1Char('\t') + field.text;
            return;
        }
        // The pending text still belongs to the old format, so it has to be typed before the font
        // is touched.
        sel->TypeText(pending + QLatin1Char('\t'));
        pending.clear();
        word::SelectionFont& font = sel->Font;
        if (fontDiffers) {
            font.NameBi = font.Name = font.NameAscii = fontName;
            // The name is read back after the assignment; if the font did not take it for
            // bidirectional text, that text gets Times New Roman.
            if (font.NameBi != fontName)
                font.NameBi = QStringLiteral("Times New Roman");
        }
        // The Z2U font is set one size larger than asked: the "7" given to ruled lines becomes 8.
        // The state keeps the 7, so the next comparison is with the size asked for.
        if (sizeDiffers && size != font.SizeBi)
            font.Size = font.SizeBi = size + (fontName == kWordFontZ2U ? 1 : 0);
        if (boldDiffers)
            font.Bold = font.BoldBi = bold == QStringLiteral("כ");
        if (colourDiffers)
            font.Color = long(vb::Val(colour));
        if (underlineDiffers && field.underline != QStringLiteral("כ"))
            font.Underline = 0;
        // Underlining is switched on for this text only. The state then says "ל", so that a
        // following underlined field counts as a change and comes here again; otherwise it would
        // be collected as pending text and typed without its underline.
        if (field.underline == QStringLiteral("כ")) {
            font.Underline = 1;
            sel->TypeText(field.text);
            font.Underline = 0;
            state.underline = QStringLiteral("ל");
        } else {
            sel->TypeText(field.text);
        }
        // The names the font really holds are remembered, so a font that fell back for
        // bidirectional text counts as different again at the next field.
        state.font_name = font.Name;
        state.font_name_bi = font.NameBi;
        pending.clear();
        r.sw_word_format_changed = false;
    });
}

void word_open_new_line() {
    // The break is only collected, so it comes out ahead of the next line's first tab and, when
    // the tab stops change, is typed before the old ones are cleared.
    if (wordSel())
        reportsState().g_word_pending += QLatin1String("\r\n");
}

void word_Add_midBottom_Picture(const QString& path, int lines) {
    wordTrapped(QStringLiteral("word_Add_midBottom_Picture"), [&] {
        const std::shared_ptr<word::Document> doc = wordDoc();
        if (!doc)
            return;
        const int index = doc->AddShapePicture(path);
        if (index < 0)
            throw vb::VbError(481, QStringLiteral("Invalid picture"));
        word::FloatingShape& shape = doc->Shapes[index];
        const double width = doc->PageSetup.pageWidth();
        const double height = doc->PageSetup.pageHeight();
        // The divisor 3.5 sets the picture a little right of true centre: on a page 595 wide a
        // picture of 140 starts at 297.5 - 40 = 257.5.
        shape.left = width / 2 - shape.width / 3.5;
        // Measured up from the bottom edge in 210ths of the page height: with a height of 840 and
        // 21 lines the top is at 840 - 84 = 756.
        shape.top = height - height / 210 * lines;
        shape.wrapType = 3;
        shape.zOrder = 5;
    });
}

void word_complete_doc() {
    wordTrapped(QStringLiteral("word_complete_doc"), [&] {
        const std::shared_ptr<word::Selection> sel = wordSel();
        if (!sel || !wordDoc())
            return;
        ReportsState& r = reportsState();
        // More than the placeholder means fields not yet written. The line is emptied after
        // writing, so a second call does not write it twice.
        if (r.arr_word_line.size() > 1) {
            word_line_2_word_new(QString());
            word_add_sade_2_line(true, sade_doch{});
            if (!wordSel())
                return;
        }
        sel->TypeText(r.g_word_pending);
        r.g_word_pending.clear();
    });
}

// --- Saving and closing ---------------------------------------------------------

void word_save_file(const QString& path, bool& ok) {
    const std::shared_ptr<word::Document> doc = wordDoc();
    if (!wordApp() || !doc)
        return;
    word_complete_doc();
    // A fault while completing releases the document from the state; the local reference would
    // still be valid, but an incomplete report is not saved.
    if (!wordDoc())
        return;
    try {
        doc->SaveAs(path, 0);
    } catch (const vb::VbError& e) {
        // Only these two errors close the document and set ok to false. Elsewhere ok keeps the
        // value the caller gave it, so it must be set before the call.
        if (e.number() == word::kErrFileInUse || e.number() == word::kErrCannotSave) {
            MsgBox(e.description(), msgbox::Information | msgbox::RightToLeft, QString());
            doc->Close(false);
            ok = false;
        } else if (e.number() == word::kErrBadFileName) {
            display_hodaa(QStringLiteral("bad_file_name"), path);
        } else {
            tipul_vb_err(e.number(), e.description(), QStringLiteral("word_save_file"), false);
        }
    }
}

void word_quit_doc(bool save_changes) {
    wordTrapped(QStringLiteral("word_quit_doc"), [&] {
        // The document may already have been closed by word_save_file after a failed save, so it
        // is closed only if still open.
        if (const auto doc = wordDoc(); doc && !doc->closed())
            doc->Close(save_changes);
    });
    // Stands outside the trap so that the references go even when closing fails. The application
    // is kept, and word_declaration_new uses it for the next document.
    word_free_doc();
}

void word_free_doc() {
    ReportsState& r = reportsState();
    r.g_word_sel.reset();
    r.g_word_doc.reset();
}

void word_quit(bool save_changes) {
    wordTrapped(QStringLiteral("word_quit"), [&] {
        const std::shared_ptr<word::Application> app = wordApp();
        if (!app)
            return;
        if (const auto doc = wordDoc(); doc && !doc->closed())
            doc->Close(save_changes);
        app->Quit(save_changes);
    });
    // Also reached when there was no application or quitting failed, so no reference to the old
    // word processor remains and the next document creates a new one.
    word_ipus_obj();
}

void word_ipus_obj() {
    ReportsState& r = reportsState();
    // Released from the inside out: the selection, then its document, then the application that
    // made both. An operation still holding its own reference keeps that object alive until it
    // ends.
    r.g_word_sel.reset();
    r.g_word_doc.reset();
    r.g_word_app.reset();
}

} // namespace veltra
