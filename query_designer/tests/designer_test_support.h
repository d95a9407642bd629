#pragma once
// The designer control as the client gets it: made by its programmatic
// identifier after the library's registration, started with Load_Editor over
// catalogue files laid down in code page 1255, every message box it shows
// recorded and answered.

#include "register_qrycomposer.h"
#include "shell/FormulaEditor.h"

#include "codepage/codepage.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "testing/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace veltra::qry::testing {

// A text written in the test in UTF-8.
inline QString u(const char* text) { return QString::fromUtf8(text); }

// A line of the general dictionary: group, table, table title, field, field
// title (Hebrew titles in visual order, as the host writes them), type.
inline QString generalDicLine(const QString& group, const QString& table, const QString& tableTitle,
                              const QString& field, const QString& fieldTitle, const QString& type) {
    return group.leftJustified(20) + table.leftJustified(20) + tableTitle.leftJustified(20) +
           field.leftJustified(20) + fieldTitle.leftJustified(18) + type.leftJustified(5);
}

// A line of a generator dictionary, each part at its columns.
inline QString duvFileLine(const char* table, const char* field, const char* alias, const char* outer,
                           const char* number, const char* parent, const char* type = "0") {
    return QString::fromLatin1(table).leftJustified(8) + QStringLiteral("title of ").append(table).leftJustified(25) +
           QLatin1Char(' ') + QString::fromLatin1(field).leftJustified(19) + QString::fromLatin1(field).leftJustified(24) +
           QString::fromLatin1(alias).leftJustified(3) + QStringLiteral("  ") + QString::fromLatin1(outer).leftJustified(1) +
           QStringLiteral("    ") + QString::fromLatin1(number).leftJustified(4) + QStringLiteral("    ") +
           QString::fromLatin1(parent).leftJustified(4) + QLatin1Char(' ') + QString::fromLatin1(type).leftJustified(7);
}

class DesignerTest : public ::testing::Test {
protected:
    veltra::testing::ScratchFolders folders;
    std::unique_ptr<FormulaEditor> editor;
    QList<msgbox::Request> boxes;

    void SetUp() override {
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return int(msgbox::Ok);
        });
        register_QryComposer();
        editor.reset(ObjectFactory::createAs<FormulaEditor>(QStringLiteral("QryComposer.FormulaEditor")));
        ASSERT_TRUE(editor);
        QDir().mkpath(base() + QStringLiteral("duv_files"));
        writeLines(dicFile(), {generalDicLine(QStringLiteral("תוריכמ"), QStringLiteral("orders"),
                                              QStringLiteral("תונמזה"), QStringLiteral("order_no"),
                                              QStringLiteral("הנמזה 'סמ"), QStringLiteral("1")),
                               generalDicLine(QStringLiteral("תוריכמ"), QStringLiteral("orders"),
                                              QStringLiteral("תונמזה"), QStringLiteral("cust_name"),
                                              QStringLiteral("חוקל םש"), QStringLiteral("128")),
                               generalDicLine(QStringLiteral("תוריכמ"), QStringLiteral("items"),
                                              QStringLiteral("םיטירפ"), QStringLiteral("item_no"),
                                              QStringLiteral("טירפ"), QStringLiteral("0"))});
        writeLines(base() + QStringLiteral("duv_files/excel_func.z2u"), {QStringLiteral("SUM=SUM()")});
        writeLines(base() + QStringLiteral("duv_files/duv_names.rec"), {});
    }

    void TearDown() override {
        editor.reset();
        msgbox::setAnswerer({});
    }

    QString base() const { return folders.program(); }
    QString dicFile() const { return base() + QStringLiteral("duv_files/veltra_dic.rec"); }

    static void writeLines(const QString& path, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += codepage::encode(line) + "\r\n";
        veltra::testing::writeFileBytes(path, bytes);
    }

    // The definition grids filled through the control's members.
    // An output column: table, field, alias, type word, displayed.
    void output(int col, const QString& table, const QString& field, const QString& alias = QStringLiteral(" "),
                const QString& type = u("תילגנא")) {
        editor->Set_flex_sadot_text(QStringLiteral("caption"), 1, col);
        editor->Set_flex_sadot_text(type, 2, col);
        editor->Set_flex_sadot_text(table, 4, col);
        editor->Set_flex_sadot_text(field, 5, col);
        editor->Set_flex_sadot_text(u("כ"), 7, col);
        editor->Set_flex_sadot_text(alias, 8, col);
    }
    void criteria(int col, const QString& table, const QString& field, const QStringList& lines,
                  const QString& alias = QStringLiteral(" ")) {
        editor->Set_flex_criteria_text(table, 1, col);
        editor->Set_flex_criteria_text(field, 2, col);
        for (int i = 0; i < lines.size(); ++i)
            editor->Set_flex_criteria_text(lines[i], 4 + i, col);
        editor->Set_flex_criteria_text(alias, 8, col);
    }
    void sort(int col, const QString& table, const QString& field, bool descending = false,
              const QString& alias = QStringLiteral(" ")) {
        editor->Set_flex_sort_text(table, 1, col);
        editor->Set_flex_sort_text(field, 2, col);
        editor->Set_flex_sort_text(descending ? u("דרוי רדס") : u("הלוע רדס"), 3, col);
        editor->Set_flex_sort_text(alias, 4, col);
    }

    // Starts the control as the client does, at a screen of width x height
    // for a design of designWidth x 600.
    void start(int width = 800, int height = 600, int designWidth = 800, bool showEntry = false) {
        editor->setMenuEnterVisable(showEntry);
        QString statement, path = base(), entry;
        editor->Load_Editor(dicFile(), base() + QStringLiteral("duv_files/func.z2u"),
                            folders.temp() + QStringLiteral("screen.z2u"), statement, path, QString(), QString(),
                            QStringLiteral("user1"), width, height, designWidth, 600, &entry);
    }
};

} // namespace veltra::qry::testing
