// The text-document window's one field: a plain text box (txt_sade_txt_old)
// or the rich-text control (txt_sade_txt), set up when the field
// definitions end, and the host's text that fills it ("DISP_TXT": "BOF",
// one record a line, "EOF"), gathered and written once, at the run's end.
// A text adds to what the field holds: in the plain box the new lines
// follow its earlier text, in the rich-text control they go in at the
// caret.

#include "kelet.h"

#include "VORIREV.h"

#include "LanguageModule.h"
#include "control_place.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "mdl_Maintenance_text_order.h"
#include "mdl_rtf_txt.h"
#include "mdl_system_services.h"
#include "plain_box_alignment.h"
#include "station_settings.h"
#include "text_window_lines.h"
#include "vb/vb_values.h"
#include "z2u_word.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace veltra {
namespace {

constexpr int kAlignLeft = 2;
constexpr int kAlignRight = 8;

// The main window's keyboard commands: the keyboard in English or Hebrew,
// and the language shown on the main window.
void keyboardInEnglish() {
    if (VORIREV* main = VORIREV::loaded())
        main->f_lan_eng_Click();
}

void keyboardInHebrew() {
    if (VORIREV* main = VORIREV::loaded())
        main->f_lan_heb_Click();
}

} // namespace

void kelet::txt_sade_txt_set(const QString& kind) {
    reported("txt_sade_txt_set", [&] {
        const int alignment = flex->Cols() > 1 ? flex->ColAlignment(1) : -1;
        const int32_t W = place::windowWidth(this);
        const int32_t H = place::windowHeight(this);
        if (kind == QLatin1String("regular")) {
            QPlainTextEdit* box = txt_sade_txt_old;
            place::move(box, 50, 100, W - 400, H - 400);
            QFont font = box->font();
            if (!foundationState().sw_rtl) {
                const StationSettings& station = stationSettings();
                if (!station.g_font_name.isEmpty())
                    font.setFamily(station.g_font_name);
                const double size = vb::Val(station.g_font_size);
                if (size > 0)
                    font.setPointSizeF(size);
            } else {
                font.setFamily(QStringLiteral("Miriam Fixed"));
            }
            box->setFont(font);
            if (alignment == kAlignLeft) {
                alignPlainBox(box, false);
                keyboardInEnglish();
            } else if (alignment == kAlignRight) {
                alignPlainBox(box, true);
                keyboardInHebrew();
            }
            box->show();
            return;
        }
        if (!txt_sade_txt)
            return;
        if (alignment == kAlignLeft) {
            txt_sade_txt->setAlignment(0);
            keyboardInEnglish();
        } else if (alignment == kAlignRight) {
            txt_sade_txt->setAlignment(1);
            keyboardInHebrew();
        }
        txt_sade_txt->setTypeTxt(kind);
        place::move(txt_sade_txt, 50, 100, W - 200, H);
        txt_sade_txt->show();
    });
}

void kelet::txt_sade_txt_disp_txt(const QString& obj, const QString& data) {
    reported("txt_sade_txt_disp_txt", [&] {
        QPlainTextEdit* box = txt_sade_txt_old;
        if (obj == QLatin1String("BOF")) {
            document_text = txt_sade_txt ? QString() : box->toPlainText();
        } else if (obj == QLatin1String("EOF")) {
            if (rows.arr_last_row.size() < 2)
                rows.arr_last_row.resize(2);
            // What the field holds now is the document as the host last sent
            // it: the unsaved-record check and undo compare with it.
            if (txt_sade_txt) {
                // The end mark closes the last line, before the line break
                // that the gathering put after it: looked for at the end of
                // the text alone it would never be found, and would stay in
                // the document.
                const bool lineEnd = document_text.endsWith(QStringLiteral("\r\n"));
                if (lineEnd)
                    document_text.chop(2);
                sw_sof_rtf_str(document_text);
                if (lineEnd)
                    document_text += QStringLiteral("\r\n");
                add_text_from_iturit(document_text);
                rows.arr_last_row[1].value = txt_sade_txt->TextRtf();
            } else {
                box->setPlainText(document_text);
                rows.arr_last_row[1].value = box->toPlainText();
            }
        } else {
            if (txt_sade_txt)
                text_window::appendArrivedRtfLine(document_text, data);
            else
                document_text += plainBoxAlignedRight(box) ? FixTeur_kelet(data, false) : data;
            document_text += QStringLiteral("\r\n");
        }
    });
}

void kelet::add_text_from_iturit(const QString& text) {
    reported("add_text_from_iturit", [&] {
        // The text goes in at the caret (in place of the selection) as it
        // is; the user's clipboard is left as it was.
        if (txt_sade_txt)
            txt_sade_txt->setSelRTF(text);
    });
}

} // namespace veltra
