#pragma once
// The menu tree window, a child of the main window. It takes the host's
// menu records one by one (build_tree), keeps them in arrival order and
// writes each live one to the user's menu cache file, replays that file
// (build_tree_from_file), and at the end of a list (end_build_tree) shows
// itself and either tells the host it may go on (switch /D) or closes the
// link. Its lines show the key and the description of every record.

#include "host_window.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QListWidget;

namespace veltra {

class Tree : public QWidget, public HostWindow {
    Q_OBJECT
public:
    explicit Tree(QWidget* parent = nullptr);
    ~Tree() override;

    // The loaded menu tree window, or nullptr.
    static Tree* loaded();
    // The menu tree window, loaded as a child of the main window and not
    // shown when it is not loaded yet.
    static Tree& load();

    // The user's menu cache file in the private temporary folder.
    static QString menu_cache_path();

    // One record of the menu as it was added: OBJ, and DATA as build_tree
    // left it (the description in 50 columns, padded to 60).
    struct menu_record {
        QString OBJ;
        QString DATA;
    };
    const QList<menu_record>& records() const { return records_; }

    // The lines of the menu, one a record.
    QListWidget* flex_tree;
    // The recent-entries box; locked while the host works.
    QComboBox* combo_knisot;

    // Adds one menu record. caller "nihul_windows" (a live host record)
    // also writes the record to the cache file, which the first root record
    // of a list opens anew.
    void build_tree(QString& OBJ, QString& DATA, const QString& caller);
    // Ends a list: "nihul_big_arrival" closes the cache file; then the
    // window shows, and the host is answered "OK" (switch /D) or the link
    // is closed.
    void end_build_tree(const QString& caller);
    // Replays the cache file, when there is one, and ends the list.
    void build_tree_from_file();

    // The menu tree takes none of the host's window records.
    bool nihul_masach(QString& OP, QString& OBJ, QString& OBJ_NUM, QString& DATA) override;

private:
    void writeCacheLine(const QString& obj, const QString& description, const QString& type,
                        const QString& run_parameter);

    QList<menu_record> records_;
    QFile menu_file_;
};

} // namespace veltra
