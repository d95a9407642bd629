// The link panel down the screen's left edge: folded to its header strip or
// open, kept in place as the window is resized; a link starts a new client
// for its program with values of the current record (its /L switch), and a
// client started so writes those values into its criteria row.
//
// A value travels with "%", "&" and "}" written as "%25", "%26" and "%7D":
// both ends are this client, and so a value can neither close the braces,
// split a pair nor add switches to the command line.

#include "kelet.h"

#include "LinkBox.h"
#include "MsgBoxModule.h"
#include "control_place.h"
#include "mdl_Maintenance_session.h"
#include "mdl_system.h"
#include "session_state.h"

#include "grid/flex_grid.h"
#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <exception>

namespace veltra {
namespace {

QString encodeLinkValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('&'))
            out += QLatin1String("%26");
        else if (c == QLatin1Char('}'))
            out += QLatin1String("%7D");
        else
            out += c;
    }
    return out;
}

// Only the three escapes the sender writes are read back; any other "%"
// stays as it came.
QString decodeLinkValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QStringView next = QStringView(value).mid(i, 3);
        if (next == QLatin1String("%25")) {
            out += QLatin1Char('%');
            i += 2;
        } else if (next == QLatin1String("%26")) {
            out += QLatin1Char('&');
            i += 2;
        } else if (next == QLatin1String("%7D")) {
            out += QLatin1Char('}');
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

int linkErrorNumber(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const vb::VbError& e) {
        return e.number();
    } catch (...) {
        return 0;
    }
}

// One item of a link's group: up to the next comma, or all the rest when
// no comma is left (so a short group repeats its last item).
QString takeLinkItem(QString& rest) {
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        return rest;
    const QString item = rest.left(comma);
    rest = rest.mid(comma + 1);
    return item;
}

} // namespace

void kelet::connect_link_panel() {
    connect(FrmtLinkBox, &LinkBox::LinkLblClick, this, [this] { FrmtLinkBox_LinkLblClick(); });
    connect(FrmtLinkBox, &LinkBox::LnkClick, this, [this](qint16& index) { FrmtLinkBox_LnkClick(index); });
}

void kelet::SetLinkBox() {
    reported("SetLinkBox", [&] {
        if (!FrmtLinkBox->isVisible())
            return;
        const int32_t left = place::left(FrmtLinkBox);
        const int32_t width = place::width(FrmtLinkBox);
        place::setLeft(FrmtLinkBox, left < -100 ? FrmtLinkBox->GetLblWidth() + 80 - width : 80);
        place::setHeight(FrmtLinkBox, place::windowHeight(this) - 400);
        FrmtLinkBox->Refresh();
    });
}

void kelet::FrmtLinkBox_LinkLblClick() {
    reported("FrmtLinkBox_LinkLblClick", [&] {
        place::setLeft(FrmtLinkBox,
                       sw_link_box_open ? FrmtLinkBox->GetLblWidth() + 60 - place::width(FrmtLinkBox) : 0);
        sw_link_box_open = !sw_link_box_open;
    });
}

void kelet::FrmtLinkBox_LnkClick(int16_t index) {
    try {
        qint16 n = index;
        const QStringList parts = FrmtLinkBox->GetSelected(n).split(QLatin1Char(';'));
        const QString program = parts.value(0).section(QLatin1Char(','), 0, 0);
        QString pairs;
        for (qsizetype p = 1; p < parts.size(); ++p) {
            QString rest = parts[p];
            const QString source = takeLinkItem(rest);
            const QString target = takeLinkItem(rest);
            const QString fallback = takeLinkItem(rest);
            const QString value = GetFieldData(source);
            if (p > 1)
                pairs += QLatin1Char('&');
            if (value.isEmpty())
                pairs += target + QLatin1Char('=') + encodeLinkValue(vb::Trim(fallback)) + QLatin1Char(' ');
            else
                pairs += target + QLatin1Char('=') + encodeLinkValue(vb::Trim(value));
        }
        open_process_by_shell(program, QStringLiteral("/L {") + vb::Trim(pairs) + QLatin1Char('}'));
    } catch (...) {
        write_err_doc_line(linkErrorNumber(std::current_exception()),
                           QStringLiteral("proc:  FrmtLinkBox_LnkClick   ; index =  ") + QString::number(index));
        MsgBox(QStringLiteral("תקלה בהפעלת התכנית המבוקשת, אם הבעיה נמשכת, אנא פנה לטוברל"), msgbox::Critical,
               QStringLiteral("Error..."));
    }
}

void kelet::SetFiledDataFromLink() {
    try {
        const QStringList parts = sessionState().g_link_parms.split(QLatin1Char('&'));
        for (const QString& part : parts) {
            const qsizetype equals = part.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            SetFlexByLinkFileds(vb::Trim(part.left(equals)), decodeLinkValue(vb::Trim(part.mid(equals + 1))));
        }
    } catch (...) {
        write_err_doc_line(linkErrorNumber(std::current_exception()), QStringLiteral("proc:  SetFiledDataFromLink "));
    }
}

void kelet::SetFlexByLinkFileds(const QString& name, const QString& value) {
    for (int i = 0; i < state.num_sadot && arr_sade.contains(i); ++i)
        if (arr_sade[i].name == name)
            flex->setTextMatrix(1, i + 1, value);
}

} // namespace veltra
