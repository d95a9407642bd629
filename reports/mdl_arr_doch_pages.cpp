// The page numbers of a host report: the records of the pages that carry
// page-number and page-count fields, their sections, and the pass that
// writes N and M onto the preview's pages at the report's end.

#include "mdl_arr_doch_pages.h"

#include "frm_print.h"
#include "kelet.h"
#include "loaded_forms.h"
#include "mdl_arr_doch.h"
#include "mdl_arr_doch_trap.h"
#include "reports_state.h"
#include "window_registry_state.h"

#include "print/page_document.h"
#include "print/print_preview.h"

#include "vb/vb_values.h"

#include <QLabel>

namespace veltra {
namespace {

const QString kSectionStart = QStringLiteral("ל");
const QString kReportEnd = QStringLiteral("כ");

doch_page& pageRecord(int index) {
    QList<doch_page>& pages = reportsState().arr_doch_pages;
    if (index < 0 || index >= pages.size())
        throw vb::VbError(vb::SubscriptOutOfRange);
    return pages[index];
}

int upperBound() { return int(reportsState().arr_doch_pages.size()) - 1; }

int currentPreviewPage() { return doch::generatingPage(); }

int32_t sectionPage() { return currentPreviewPage() - reportsState().g_doch_start_page + 1; }

// The input screen a report printed or mailed out of sight belongs to: the
// active one of the window table, else the first loaded form.
QObject* activeInputScreen() {
    for (int i = 0; i < 20; ++i) {
        const window_details& record = windowRegistryState().arr_window[size_t(i)];
        QObject* form = loadedForms().at(record.sys_num);
        if (form && form->objectName() == QLatin1String("kelet") && record.sw_active)
            return form;
    }
    return loadedForms().at(0);
}

// The screen's print frame stands in its middle with the page count.
void showScreenPageCount(int pages) {
    // A report asked for from the menu has no input screen to show it on;
    // the preview's own count still shows.
    auto* screen = qobject_cast<kelet*>(activeInputScreen());
    if (!screen)
        return;
    if (screen->get_active_win_prog_name() == QString(20, QLatin1Char(' ')))
        return;
    auto* frame = screen->findChild<QWidget*>(QStringLiteral("fram_print"));
    if (!frame || screen->width() <= frame->width() || screen->height() <= frame->height())
        return;
    frame->move(screen->width() / 2 - frame->width() / 2, screen->height() / 2 - frame->height() / 2);
    frame->setVisible(true);
    if (auto* label = screen->findChild<QLabel*>(QStringLiteral("lbl_num_pages"))) {
        label->setText(QString::number(pages));
        label->repaint();
    }
}

// "דף מספר" i "מתוך" n for a reader going from the right, in the order the
// preview draws from the left.
QString footerText(int page, int count) {
    return QString::number(count) + vb::StrReverse(QStringLiteral(" מתוך ")) + QString::number(page) +
           vb::StrReverse(QStringLiteral(" דף מספר "));
}

void printFooters(print::PrintPreview& preview) {
    print::PageDocument& doc = preview.doc();
    const int count = doc.PageCount();
    if (count <= 1)
        return;
    doc.Font.name = QStringLiteral("Veltra_Z2U");
    doc.Columns = 1;
    doc.Font.size = 8;
    doc.TextAlign = print::kAlignCenter;
    const float x = float(doc.PageWidth() / 2);
    const float y = float(doc.PageHeight() - doc.MarginBottom + 300);
    for (int i = 1; i <= count; ++i) {
        doc.StartOverlay(i);
        doc.CurrentX = x;
        doc.CurrentY = y;
        doc.Text(footerText(i, count));
        doc.EndOverlay();
    }
}

} // namespace

void Ipus_pages(const QString& mode) {
    doch::trapped(QStringLiteral("Ipus_pages"), [&] {
        sade_doch neutral;
        neutral.type_code = vb::Fixed(u"0", 5);
        neutral.font_name = vb::Fixed(u"David", 20);
        neutral.font_size = QStringLiteral("10");
        neutral.row = 1;
        neutral.col = 1;
        tipul_ipus_pages(neutral, mode);
    });
}

void tipul_ipus_pages(const sade_doch& field, const QString& mode) {
    doch::trapped(QStringLiteral("tipul_ipus_pages"), [&] {
        if (mode == QLatin1String("set_page_n_of_m"))
            return;
        ReportsState& r = reportsState();
        const int n = upperBound() + 1;
        r.arr_doch_pages.append(doch_page{});
        idkun_from_pages(n, kSectionStart);
        doch_page& record = pageRecord(n);
        record.page_sade = field;
        record.pages_sade = field;
        record.sw_pages = -1;
        record.num_page = -1;
        r.g_doch_start_page = currentPreviewPage();
    });
}

void tipul_page(sade_doch& field, int32_t y) {
    doch::trapped(QStringLiteral("tipul_page"), [&] {
        int n = upperBound();
        if (pageRecord(n).num_page != -1 && pageRecord(n).page_sade.col != 0) {
            reportsState().arr_doch_pages.append(doch_page{});
            ++n;
        }
        doch_page& record = pageRecord(n);
        record.num_page = sectionPage();
        field.text = QString::number(record.num_page);
        record.page_sade = field;
        record.w_value = y;
        record.vp_pages = currentPreviewPage();
    });
}

void tipul_pages(const sade_doch& field) {
    doch::trapped(QStringLiteral("tipul_pages"), [&] {
        int n = upperBound();
        if (pageRecord(n).sw_pages == -1) {
            pageRecord(n).sw_pages = 1;
        } else if (pageRecord(n).pages_sade.col != 0) {
            reportsState().arr_doch_pages.append(doch_page{});
            pageRecord(n + 1).num_page = pageRecord(n).num_page + 1;
            ++n;
        }
        pageRecord(n).pages_sade = field;
    });
}

void idkun_from_pages(int last, const QString& flag) {
    doch::trapped(QStringLiteral("idkun_from_pages"), [&] {
        ReportsState& r = reportsState();
        if (r.g_doch_page_idx < 1) {
            r.g_doch_page_idx = last;
            return;
        }
        // With a new section just appended at `last` (still empty), the
        // count is the number of the section's last page, the record
        // before it.
        const int count = flag == kSectionStart ? pageRecord(last - 1).num_page : pageRecord(last).num_page;
        const int32_t page = sectionPage();
        for (int i = r.g_doch_page_idx; i <= last; ++i) {
            pageRecord(i).pages_sade.text = QString::number(count);
            pageRecord(i).sw_pages = page;
        }
        r.g_doch_page_idx = last;
    });
}

void set_page_n_of_m(print::PrintPreview& preview, int width) {
    Q_UNUSED(width);
    int line = 0;
    try {
        frm_print* window = frm_print::loaded();
        line = 1;
        if (window) {
            idkun_from_pages(upperBound(), kReportEnd);
            line = 2;
            if (window->vp->objectName() == preview.objectName()) {
                const ReportsState& r = reportsState();
                const QString mode = r.g_doch_word_mode.isEmpty() ? QString() : QStringLiteral("biz_and_word");
                print::PageDocument& doc = preview.doc();
                for (int i = 1; i <= upperBound(); ++i) {
                    line = 3;
                    const doch_page record = pageRecord(i);
                    if (record.vp_pages <= 0)
                        continue;
                    doc.StartOverlay(record.vp_pages);
                    sade_doch number = record.page_sade;
                    sade_doch count = record.pages_sade;
                    int32_t y = record.w_value;
                    sade_doch_to_preview(number, 0, y, mode);
                    y = record.w_value;
                    sade_doch_to_preview(count, 0, y, QString());
                    doc.EndOverlay();
                }
                return;
            }
        }
        line = 4;
        printFooters(preview);
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), QStringLiteral("proc:  set_page_n_of_m---mdl_arr_doch at line->") +
                                           QString::number(line) + QStringLiteral("   ;  ") + e.description());
    }
}

void update_max_pages() {
    doch::trapped(QStringLiteral("update_max_pages"), [] {
        ReportsState& r = reportsState();
        frm_print& window = doch::preview();
        r.g_doch_max_pages = window.vp->PageCount();
        if (r.g_doch_output == QLatin1String("direct_print") || r.g_doch_output == QLatin1String("direct_email"))
            showScreenPageCount(r.g_doch_max_pages);
        // The count so far is painted between the stream's slices.
        window.lbl_num_pages->setText(QString::number(r.g_doch_max_pages));
        window.lbl_num_pages_Change();
    });
}

} // namespace veltra
