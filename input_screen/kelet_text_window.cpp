// The text window's field with the host, in both its kinds: the document
// sent back as an "AFTER_TXT" run ("BOF", one record a line, "EOF"), the
// rich-text control's send with its line count and end mark, and the keys
// and focus of the rich-text control and of the plain box. A record holds
// 800 characters of a line: a rich text is sent in lines that fit, broken
// where RTF ignores a line break; a plain line that does not fit stops the
// send before anything goes out, so the host never takes part of a text.

#include "kelet.h"

#include "BufferModule.h"
#include "LanguageModule.h"
#include "frm_tikshoret.h"
#include "kelet_fault.h"
#include "kelet_keys.h"
#include "keyboard/virtual_keys.h"
#include "mdl_Maintenance_text_order.h"
#include "plain_box_alignment.h"
#include "record_writer.h"
#include "richtext/rich_text_box.h"
#include "text_window_lines.h"
#include "vb/vb_values.h"
#include "wire/host_record.h"
#include "z2u_word.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <vector>

namespace veltra {
namespace {

// The plain box's text with the line ends a text of the host has.
QString plainBoxText(const QPlainTextEdit* box) {
    QString text = box->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// The keys both boxes share: Esc closes the window (the unsaved text
// first), F8 asks for the lookup of the field. The key is taken.
void textWindowKey(kelet& screen, int16_t& KeyCode) {
    if (KeyCode == kelet_keys::kEsc) {
        KeyCode = 0;
        int16_t cancel = 0;
        screen.Form_Unload(cancel);
    } else if (KeyCode == kelet_keys::kF8) {
        KeyCode = 0;
        screen.Iturit(QStringLiteral("FIND"));
    }
}

// The focus of the rich-text control's document and the plain box, and the
// plain box's keys, reaching their handlers.
class TextWindowWatch : public QObject {
public:
    explicit TextWindowWatch(kelet* screen) : QObject(screen), screen_(screen) {
        setObjectName(QStringLiteral("text_window_watch"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == screen_->txt_sade_txt_old) {
            if (event->type() == QEvent::FocusIn) {
                screen_->txt_sade_txt_old_GotFocus();
            } else if (event->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                int16_t code = int16_t(keyboard::virtualKeyOf(*key));
                if (code == 0)
                    return false;
                screen_->txt_sade_txt_old_KeyDown(code, int16_t(keyboard::shiftStateOf(key->modifiers())));
                return code == 0;
            }
            return false;
        }
        if (screen_->txt_sade_txt && watched == screen_->txt_sade_txt->rtfText() && event->type() == QEvent::FocusIn)
            screen_->txt_sade_txt_GotFocus();
        return false;
    }

private:
    kelet* screen_;
};

} // namespace

void kelet::watch_text_window_focus() {
    // The screen's destructor deletes the watch before the boxes go.
    if (!text_window_watch_)
        text_window_watch_ = new TextWindowWatch(this);
    txt_sade_txt_old->installEventFilter(text_window_watch_);
    if (txt_sade_txt)
        txt_sade_txt->rtfText()->installEventFilter(text_window_watch_);
}

// --- Sending --------------------------------------------------------------------------

void kelet::send_after_txt_sade(const QString& text, const QString& kind) {
    reported("send_after_txt_sade", [&] {
        const bool rich = kind == QLatin1String("rtf");
        send_text_run(text, rich,
                      rich ? (txt_sade_txt ? txt_sade_txt->TextRtf() : QString()) : txt_sade_txt_old->toPlainText());
    });
}

void kelet::send_text_run(const QString& text, bool rich, const QString& remembered) {
    reported("send_after_txt_sade", [&] {
        // The lines end at each CR LF; a CR alone stays in its line. They
        // are stretches of the text: a record's line is made as it goes, in
        // memory the one before it had, not a second copy of a long text.
        std::vector<QStringView> lines;
        qsizetype from = 0;
        for (qsizetype end = text.indexOf(u'\r'); end >= 0; end = text.indexOf(u'\r', end + 1)) {
            if (end + 1 >= text.size() || text[end + 1] != u'\n')
                continue;
            lines.push_back(QStringView(text).sliced(from, end - from));
            from = end + 2;
            end = from - 1;
        }
        if (from < text.size())
            lines.push_back(QStringView(text).sliced(from));
        QStringList reordered;
        if (!rich && plainBoxAlignedRight(txt_sade_txt_old)) {
            for (QStringView& line : lines) {
                reordered << FixTeur_kelet(line.toString(), false);
                line = reordered.constLast();
            }
        }
        // The whole text or nothing: a line a record cannot hold is named
        // to the user before "BOF" goes out.
        for (size_t n = 0; n < lines.size(); ++n)
            if (!data_fits(QStringLiteral("AFTER_TXT"), QString::number(n + 1), lines[n]))
                return;

        if (rows.arr_last_row.size() < 2)
            rows.arr_last_row.resize(2);
        rows.arr_last_row[1].value = remembered;
        QString key(8, QLatin1Char(' ')), mode;
        get_details_to_send(key, mode);
        const QString header = full_header(key, mode);
        const QString op = QStringLiteral("AFTER_TXT");
        // The run goes out with one flush: nothing arrives or is answered
        // between its records, which are written in order.
        frm_tikshoret* session = frm_tikshoret::loaded();
        const HeldFlush held(session ? session->recordWriter() : nullptr);
        send_record(op, QString(), QString(), QStringLiteral("BOF"), header);
        for (const QStringView line : lines)
            send_record(op, QString(), QString(), line.toString(), header);
        send_record(op, QString(), QString(), QStringLiteral("EOF"), header);
    });
}

void kelet::txt_sade_txt_SaveRtf() {
    reported("txt_sade_txt_SaveRtf", [&] {
        if (!txt_sade_txt)
            return;
        const int rowsShown = txt_sade_txt->num_rows();
        QString count = QString::number(rowsShown);
        if (rowsShown == 0 && !txt_sade_txt->Text().isEmpty())
            count = QStringLiteral("1");
        count = vb::Fixed(count, 10);
        const QString endMark = text_window::endMark();
        // The document is taken once: it is both what goes and what the
        // record remembers.
        const QString document = txt_sade_txt->TextRtf();
        send_text_run(text_window::sentRtfLines(document, wire::kData.width, count, endMark), true, document);
    });
}

// --- The rich-text control's events ----------------------------------------------------------

void kelet::txt_sade_txt_GotFocus() {
    reported("txt_sade_txt_GotFocus", [&] {
        if (!txt_sade_txt)
            return;
        txt_sade_txt->setHighLight(false);
        const QString type = vb::Trim(arr_sade[0].type);
        if (type == QLatin1String("15")) {
            pressAltShift(12);
        } else if (type == QLatin1String("16")) {
            if (vb::Trim(txt_sade_txt->Text()).isEmpty())
                txt_sade_txt->setTextRtf(text_window::rtlDefaultDocument());
            pressAltShift(14);
        }
    });
}

void kelet::txt_sade_txt_ObjectEvent(const QString& name, QVariantList& params) {
    reported("txt_sade_txt_ObjectEvent", [&] {
        if (name == QLatin1String("Iturit")) {
            txt_sade_txt_Iturit();
        } else if (name == QLatin1String("KeyPress") && !params.isEmpty()) {
            int16_t ascii = int16_t(params[0].toInt());
            txt_sade_txt_KeyPress(ascii);
            params[0] = QVariant::fromValue<short>(ascii);
        } else if (name == QLatin1String("KeyDown") && params.size() >= 2) {
            int16_t code = int16_t(params[0].toInt());
            txt_sade_txt_KeyDown(code, int16_t(params[1].toInt()));
            params[0] = QVariant::fromValue<short>(code);
        } else if (name == QLatin1String("SaveRtf")) {
            txt_sade_txt_SaveRtf();
        }
    });
}

void kelet::txt_sade_txt_Iturit() {
    reported("txt_sade_txt_Iturit", [&] { Iturit(QStringLiteral("FIND")); });
}

void kelet::txt_sade_txt_KeyPress(int16_t& KeyAscii) {
    // The bar separates the host's record fields: it is never typed into a
    // rich text.
    if (KeyAscii == 124)
        KeyAscii = 0;
}

void kelet::txt_sade_txt_KeyDown(int16_t& KeyCode, int16_t) {
    reported("txt_sade_txt_KeyDown", [&] {
        // End does nothing here: a rich text is sent with the control's own
        // button.
        textWindowKey(*this, KeyCode);
    });
}

// --- The plain box's events -----------------------------------------------------------------

void kelet::txt_sade_txt_old_GotFocus() {
    reported("txt_sade_txt_old_GotFocus", [&] {
        SetBufferFocusPlace(QStringLiteral("txt_sade_txt_old"), 0);
        const QString type = arr_sade.contains(0) ? vb::Trim(arr_sade[0].type) : QString();
        pressAltShift(vb::IsNumeric(type) ? vb::CLng(type) : 0);
    });
}

void kelet::txt_sade_txt_old_KeyDown(int16_t& KeyCode, int16_t) {
    reported("txt_sade_txt_old_KeyDown", [&] {
        if (KeyCode == kelet_keys::kEnd)
            send_after_txt_sade(plainBoxText(txt_sade_txt_old), QStringLiteral("regular"));
        else
            textWindowKey(*this, KeyCode);
    });
}

} // namespace veltra
