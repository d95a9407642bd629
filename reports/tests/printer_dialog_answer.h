#pragma once
// The program's printer dialog answered as the user answers it: when it
// next shows, the printer is picked in its list, the copies typed and OK
// pressed; check looks at the dialog first. seen tells that it showed.

#include "frmPrintDialog.h"

#include "testing/test_support.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace veltra::testing {

inline void answerPrinterDialog(const QString& printer, int copies, bool& seen,
                                std::function<void(tovrel_printer_dialog::frmPrintDialog&)> check = {}) {
    onNextModalDialog([printer, copies, &seen, check](QDialog* shown) {
        auto* dialog = qobject_cast<tovrel_printer_dialog::frmPrintDialog*>(shown);
        if (!dialog) {
            shown->close();
            return;
        }
        seen = true;
        const auto closing = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        if (check)
            check(*dialog);
        QListWidgetItem* item = dialog->lstPrinters->findItems(printer, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        QListWidget* list = dialog->lstPrinters;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
        dialog->txtNumCopies->selectAll();
        dialog->txtNumCopies->insert(QString::number(copies));
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    });
}

} // namespace veltra::testing
