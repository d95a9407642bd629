#pragma once
// The designer with a catalogue to choose from: two generators beside the
// general dictionary, the queries added as the client adds them, every
// question answered from a list (Yes when the list is empty) and the
// events that choosing raises recorded.

#include "designer_test_support.h"

#include "grid/flex_grid.h"

#include <QComboBox>
#include <QTest>

namespace veltra::qry::testing {

class CatalogueTest : public DesignerTest {
protected:
    QList<int> answers; // msgbox::Yes or msgbox::No, in order
    QList<int> numberEvents, nameEvents;
    int userEvents = 0;

    void SetUp() override {
        DesignerTest::SetUp();
        writeLines(base() + QStringLiteral("duv_files/duv_names.rec"),
                   {duvNamesLine("01", "three", "3", "3"), duvNamesLine("01", "seven", "7", "7"),
                    duvNamesLine("01", "zero", "0", "0")});
        for (const char* n : {"0", "3", "7"})
            writeLines(base() + QStringLiteral("duv_files/duv_file_%1.rec").arg(QLatin1String(n)),
                       {duvFileLine("t", "no", "a", "", "1", "0")});
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            if ((r.style & 7) != msgbox::YesNo)
                return int(msgbox::Ok);
            return answers.isEmpty() ? int(msgbox::Yes) : answers.takeFirst();
        });
    }

    void startWithEvents() {
        start();
        QObject::connect(editor.get(), &FormulaEditor::AfterNumSheilta, [this](int& place) { numberEvents << place; });
        QObject::connect(editor.get(), &FormulaEditor::AfterNameSheilta, [this](int& place) { nameEvents << place; });
        QObject::connect(editor.get(), &FormulaEditor::AfterUser, [this] { ++userEvents; });
    }

    static QString duvNamesLine(const char* group, const char* name, const char* shown, const char* file) {
        return QString::fromLatin1(group).leftJustified(3) + QStringLiteral("sales").leftJustified(28) +
               QString::fromLatin1(name).leftJustified(26) + QString::fromLatin1(shown).leftJustified(10) +
               QString::fromLatin1(file);
    }

    // A stored query, as the client passes it.
    void add(const QString& number, const QString& name, const QString& user, const QString& generator = "-1",
             const QString& automatic = u("ל"), int type = 0, const QString& longName = QString(),
             bool checked = false) {
        QVariant n = number, na = name;
        QString owner = user, duv = generator, a = automatic, l = longName;
        editor->add_num_sheilta(n, na, checked, owner, duv, a, type, l);
    }
    // The lists of the catalogue, as the client asks for them.
    void lists() {
        editor->refresh_list_user();
        editor->refresh_list_sh_according_to_user();
    }
    static QStringList items(const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static void type(QComboBox* box, const QString& text) {
        box->setEditText(QString());
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // A pick from the list, as the user's click makes it.
    static void pick(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QList<msgbox::Request> questions() const {
        QList<msgbox::Request> out;
        for (const msgbox::Request& r : boxes)
            if ((r.style & 7) == msgbox::YesNo)
                out << r;
        return out;
    }
};

} // namespace veltra::qry::testing
