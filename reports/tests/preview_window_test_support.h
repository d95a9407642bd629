#pragma once
// Shared by the tests of the report preview window: a fresh start with the
// user and entry of the session, file printers, and a preview window holding
// a report of numbered pages ("page 1" ... on each).

#include "../../platform/tests/print_test_support.h"
#include "../../session/tests/session_start_test_support.h"

#include "frm_print.h"
#include "reports_state.h"
#include "session_state.h"
#include "station_settings.h"

#include "message_box/input_box.h"
#include "office/desktop_opener.h"
#include "print/page_document.h"
#include "print/print_preview.h"
#include "print/printer_registry.h"

#include <QTest>

#include <memory>
#include <optional>

namespace veltra::testing {

class PreviewWindowTest : public SessionStartTest {
protected:
    std::unique_ptr<FilePrinters> printers;
    QStringList inputPrompts;
    QList<std::optional<QString>> inputAnswers;

    void SetUp() override {
        SessionStartTest::SetUp();
        SessionState& s = sessionState();
        s.login_user = QStringLiteral("clerk7").leftJustified(20);
        s.curr_knisa = QStringLiteral("00011");
        reportsState().g_printer_to_doch_ini_path = folders.program() + QStringLiteral("PrinterToDoch.ini");
        reportsState().g_toolbar_print_ini_path = folders.program() + QStringLiteral("toolbar_print.ini");
        usePrinters({QStringLiteral("A"), QStringLiteral("B")});
        stationSettings().g_printer_name = QStringLiteral("A");
        msgbox::setInputAnswerer([this](const msgbox::InputRequest& r) -> std::optional<QString> {
            inputPrompts << r.prompt;
            return inputAnswers.isEmpty() ? std::optional<QString>() : inputAnswers.takeFirst();
        });
    }

    void TearDown() override {
        delete frm_print::loaded();
        msgbox::setInputAnswerer({});
        desktop::setOpener({});
        print::setDefaultPrinter(QString());
        printers.reset();
        SessionStartTest::TearDown();
    }

    void usePrinters(const QStringList& names) {
        printers.reset();
        printers = std::make_unique<FilePrinters>(names);
    }

    // A shown preview window with the report's pages, laid out on a
    // window of the given size.
    frm_print* previewOf(int pages, QSize size = QSize(900, 700)) {
        auto* window = new frm_print;
        print::PageDocument& doc = window->vp->doc();
        doc.StartDoc();
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                doc.NewPage();
            doc.CurrentX = 1440;
            doc.CurrentY = 1440;
            doc.Text(QStringLiteral("page %1").arg(page));
        }
        doc.EndDoc();
        window->resize(size);
        window->show();
        window->vp->refresh();
        return window;
    }

    // The texts of every job printed on a printer, a job a string list of
    // its pages' words.
    QList<QStringList> jobPages(const QString& printer) const {
        QList<QStringList> jobs;
        for (const QString& job : printers->jobs(printer)) {
            const QString path = printers->folder() + QLatin1Char('/') + printer + QLatin1Char('/') + job;
            QStringList pages;
            for (int p = 1; p <= pdfPageCount(path); ++p)
                pages << pdfWordTexts(path, p).join(QLatin1Char(' '));
            jobs << pages;
        }
        return jobs;
    }

    // "page a" to "page b".
    static QStringList pagesFromTo(int a, int b) {
        QStringList pages;
        for (int p = a; p <= b; ++p)
            pages << QStringLiteral("page %1").arg(p);
        return pages;
    }
};

} // namespace veltra::testing
