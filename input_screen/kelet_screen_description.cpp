// The screen's lines of the screen description file the query designer
// reads: a folder line for the window and a line for each field definition,
// each between double quotes at fixed places, in the Hebrew code page.

#include "kelet.h"

#include "kelet_fault.h"

#include "codepage/codepage.h"
#include "vb/vb_values.h"

#include <QIODevice>

namespace veltra {

void kelet::add_to_screen_z2u_file(QIODevice& file) {
    reported("add_to_screen_z2u_file", [&] {
        const QString window = vb::Fixed(state.win_name, 20);
        QString text = QStringLiteral("\"f") + vb::Fixed(QStringLiteral("NULL"), 20) + window + window +
                       QStringLiteral("\"\r\n");
        // The table's last record is its spare one, not a field.
        for (int i = 0; i < arr_sade.upperBound(); ++i) {
            const sade_details& f = arr_sade[i];
            text += QStringLiteral("\"s") + window + vb::Fixed(f.name, 20) + vb::Fixed(vb::StrReverse(f.teur), 50) +
                    vb::Fixed(f.type, 4) + QStringLiteral("\"\r\n");
        }
        if (file.write(codepage::encode(text)) < 0)
            throw vb::VbError(57, QStringLiteral("Device I/O error"));
    });
}

} // namespace veltra
