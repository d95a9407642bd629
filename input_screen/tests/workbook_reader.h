#pragma once
// Workbooks the exports write, read back by a real reader (openpyxl, the
// Debian package): each sheet's direction, frozen panes, column widths and
// cells with their fonts, alignment and number formats, and its pivot
// tables with their caches, as JSON.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

namespace veltra::testing {

inline const char* workbookReaderScript() {
    return R"PY(
import json, sys
import openpyxl
from openpyxl.utils.datetime import to_excel
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": [], "active": wb.active.title}
for ws in wb.worksheets:
    s = {"name": ws.title, "rtl": bool(ws.sheet_view.rightToLeft), "freeze": ws.freeze_panes or "",
         "widths": {}, "cells": {}, "pivots": []}
    for letter, dim in ws.column_dimensions.items():
        if dim.width:
            s["widths"][letter] = dim.width
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            v = c.value
            if c.is_date:
                v = to_excel(v)
            cell = {"value": v, "type": c.data_type, "format": c.number_format,
                    "bold": bool(c.font.b), "size": c.font.sz, "font": c.font.name,
                    "color": c.font.color.rgb if c.font.color is not None and isinstance(c.font.color.rgb, str) else "",
                    "align": c.alignment.horizontal or ""}
            s["cells"][c.coordinate] = cell
    for p in ws._pivots:
        cache = p.cache
        src = cache.cacheSource.worksheetSource
        fields = []
        for f in p.pivotFields:
            fields.append({"axis": f.axis or "", "data": bool(f.dataField),
                           "subtotal": f.defaultSubtotal is None or bool(f.defaultSubtotal)})
        s["pivots"].append({
            "name": p.name, "location": p.location.ref,
            "source": src.ref, "sheet": src.sheet, "refresh": bool(cache.refreshOnLoad),
            "records": len(cache.records.r) if cache.records is not None else -1,
            "cacheFields": [cf.name for cf in cache.cacheFields],
            "fields": fields,
            "rows": [f.x for f in p.rowFields], "cols": [f.x for f in p.colFields],
            "pages": [f.fld for f in p.pageFields],
            "data": [{"fld": d.fld, "subtotal": d.subtotal} for d in p.dataFields]})
    out["sheets"].append(s)
print(json.dumps(out))
)PY";
}

// The workbook at path as the reader sees it; an empty object (with the
// reader's complaint in error) when it cannot be read.
inline QJsonObject readWorkbook(const QString& path, QString* error = nullptr) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(workbookReaderScript()), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// A large workbook's outline as the reader sees it, without its cells: per
// sheet its name, its last row and column holding a value, the values of
// its first and last rows, and its pivot tables' sources and record counts.
inline QJsonObject readWorkbookExtent(const QString& path, QString* error = nullptr) {
    static const char* script = R"PY(
import json, sys
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": []}
for ws in wb.worksheets:
    last_row, last_col, rows = 0, 0, []
    for row in ws.iter_rows(values_only=True):
        rows.append(row)
    for r, row in enumerate(rows, 1):
        for c, v in enumerate(row, 1):
            if v is not None and v != "":
                last_row, last_col = max(last_row, r), max(last_col, c)
    pivots = [{"source": p.cache.cacheSource.worksheetSource.ref,
               "records": len(p.cache.records.r) if p.cache.records is not None else -1} for p in ws._pivots]
    out["sheets"].append({"name": ws.title, "lastRow": last_row, "lastCol": last_col,
                          "first": list(rows[0]) if rows else [],
                          "last": list(rows[last_row - 1]) if last_row else [], "pivots": pivots})
print(json.dumps(out, default=str))
)PY";
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

inline QJsonObject sheetOf(const QJsonObject& book, const QString& name) {
    for (const QJsonValue& s : book.value(QStringLiteral("sheets")).toArray())
        if (s.toObject().value(QStringLiteral("name")).toString() == name)
            return s.toObject();
    return {};
}

inline QJsonObject cellOf(const QJsonObject& sheet, const QString& coordinate) {
    return sheet.value(QStringLiteral("cells")).toObject().value(coordinate).toObject();
}

} // namespace veltra::testing
