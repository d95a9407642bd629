// The values a fast-find template reads through the screen: a field by its
// name on the current record (also read by name by the link panel and
// other parts of the client), and the web service's WHERE text.

#include "kelet.h"

#include "FastFindModule.h"
#include "RowPickerWs.h"
#include "VlpTextBox.h"
#include "grid/flex_grid.h"
#include "kelet_grid_layout.h"
#include "mdl_system.h"
#include "vb/vb_values.h"

namespace veltra {

QString kelet::GetFieldData(const QString& name) {
    int step = 1;
    try {
        // A session name is known with blanks around it, so it is read
        // without them (not as the unknown name the blanks would make).
        if (IsUserDetailsField(name))
            return GetUserDetails(vb::Trim(name).toUpper());
        step = 2;
        // The fields only: the spare record after them has no name of its
        // own, so an empty name finds nothing.
        for (int i = 0; i < arr_sade.count(); ++i) {
            if (arr_sade[i].name != name)
                continue;
            step = 3;
            const QString& mode = state.sw_show;
            if (mode != QLatin1String("IDKUN") && mode != QLatin1String("rahav"))
                return flex->TextMatrix(paging.currentRow(), kelet_grid::fieldColumn(i + 1));
            if (i + 1 >= sadot.size() || !sadot[i + 1])
                throw vb::VbError(vb::ObjectNotSet);
            return sadot[i + 1]->Text();
        }
        return QString();
    } catch (const vb::VbError& e) {
        tipul_vb_err(e.number(), e.description() + QStringLiteral(" At Line: ") + QString::number(step),
                     QStringLiteral("GetFieldData---kelet"), false);
        return QString();
    }
}

QString kelet::GetSqlWhereStringFromWs(const QString& body) {
    try {
        QString function = body;
        return ListWs->GetWhereString(function);
    } catch (const vb::VbError& e) {
        write_err_doc_line(e.number(), e.description() +
                                           QStringLiteral(" -->at kelet:GetSqlWhereStringFromWs IN running the function--> ") +
                                           body);
        return QStringLiteral(" AND 1=0");
    }
}

} // namespace veltra
