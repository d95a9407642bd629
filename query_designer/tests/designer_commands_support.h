#pragma once
// The designer started as the client starts it, with the events it raises
// recorded in their order and its questions answered from a list.

#include "designer_test_support.h"

#include <QComboBox>
#include <QStringList>

namespace veltra::qry::testing {

class DesignerCommandTest : public DesignerTest {
protected:
    QStringList events;       // the events raised, by name, in order
    QStringList saveModes;    // the mode each save event carried
    QList<int> answers;       // the next boxes' answers; Ok once they run out

    void SetUp() override {
        DesignerTest::SetUp();
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes.append(r);
            return answers.isEmpty() ? int(msgbox::Ok) : answers.takeFirst();
        });
        FormulaEditor* e = editor.get();
        const auto record = [this, e](auto signal, const char* name) {
            QObject::connect(e, signal, e, [this, name] { events << QString::fromLatin1(name); });
        };
        record(&FormulaEditor::DelHodaa, "DelHodaa");
        record(&FormulaEditor::CloseEditor, "CloseEditor");
        record(&FormulaEditor::SearchAtEditor, "SearchAtEditor");
        record(&FormulaEditor::DelEditor, "DelEditor");
        record(&FormulaEditor::EditEditor, "EditEditor");
        record(&FormulaEditor::RunEditor, "RunEditor");
        record(&FormulaEditor::Help, "Help");
        record(&FormulaEditor::UpdHelpIdx, "UpdHelpIdx");
        record(&FormulaEditor::PopUpHelp, "PopUpHelp");
        record(&FormulaEditor::MouseMove, "MouseMove");
        QObject::connect(e, &FormulaEditor::SaveEditor, e, [this](QVariant& mode) {
            events << QStringLiteral("SaveEditor");
            saveModes << mode.toString();
        });
        QObject::connect(e, &FormulaEditor::SaveCheckEditor, e, [this](QVariant& mode) {
            events << QStringLiteral("SaveCheckEditor");
            saveModes << mode.toString();
        });
    }

    // The user picks a query type from the list.
    void chooseType(int index) {
        editor->combo_type_sh->setCurrentIndex(index);
        emit editor->combo_type_sh->activated(index);
    }
    void named(const QString& name) {
        QString n = name;
        editor->setName_sheilta(n);
    }
    void statement(const QString& text) {
        QString t = text;
        editor->setText(t);
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const msgbox::Request& r : boxes)
            texts << r.text;
        return texts;
    }
};

} // namespace veltra::qry::testing
