/*
 * Construction writes the files, installs the message answerer and only then loads the editor that
 * depends on both; destruction undoes this in reverse, and the reference from editor() is good
 * only while the object lives.
 */
#pragma once
// The query designer as a benchmark starts it: over empty dictionary,
// formula and names files in a folder of its own, every box answered.

#include "register_qrycomposer.h"
#include "shell/FormulaEditor.h"

#include "message_box/message_box.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace veltra::bench {

class EmptyDesigner {
public:
    EmptyDesigner() {
        QDir().mkpath(dir_.path() + QStringLiteral("/duv_files"));
        for (const char* name : {"veltra_dic.rec", "excel_func.z2u", "duv_names.rec"}) {
            QFile file(dir_.path() + QStringLiteral("/duv_files/") + QLatin1String(name));
            // Opening for writing creates the file with no content; the QFile closes it at the end
            // of each pass, before Load_Editor runs.
            file.open(QIODevice::WriteOnly);
        }
        msgbox::setAnswerer([](const msgbox::Request&) { return int(msgbox::Ok); });
        register_QryComposer();
        editor_ = std::make_unique<qry::FormulaEditor>();
        QString statement, path = dir_.path() + QLatin1Char('/'), entry;
        editor_->Load_Editor(dir_.path() + QStringLiteral("/duv_files/veltra_dic.rec"), QString(), QString(), statement,
                             path, QString(), QString(), QStringLiteral("user_000"), 800, 600, 800, 600, &entry);
    }
    ~EmptyDesigner() {
        // The editor goes while the answerer and the folder still stand; dir_, declared before
        // editor_, is removed last.
        editor_.reset();
        msgbox::setAnswerer({});
    }
    EmptyDesigner(const EmptyDesigner&) = delete;
    EmptyDesigner& operator=(const EmptyDesigner&) = delete;

    qry::FormulaEditor& editor() { return *editor_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<qry::FormulaEditor> editor_;
};

} // namespace veltra::bench
