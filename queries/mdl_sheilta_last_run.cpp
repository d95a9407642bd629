/*
 * Keeps a list of when each query was last run and shows the three latest in the pop-up block.
 * update_last_run_sh writes a time under a key of list flag and number; get_last_three_run_sh
 * reads the lines back, ranks them through search_last_three_run_sh and passes the three slots to
 * load_last_three_sh_menu. The slots carry whole "key=time" lines, so piruk_key can still take the
 * key apart at the end. Names and owners are not in the file but come from the query menus, so
 * those menus and their counts in queriesState() must be filled first.
 */
#include "mdl_sheilta_last_run.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "mdl_sheilta.h"
#include "mdl_system.h"
#include "queries_state.h"
#include "session_state.h"

#include "codepage/codepage.h"
#include "folders/folders.h"
#include "vb/vb_values.h"
#include "z2u_func/c_general.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace veltra {
namespace {

// Used only for writing: the reader skips the file's first line without comparing it, so the file
// must hold this one section alone.
const QString kSection = QStringLiteral("LastSheiltaList");
const QString kBlock = QStringLiteral("f_sheilta_last_three");
// What an empty slot, or one without a time, counts as.
const QString kEarliest = QStringLiteral("01/01/00 01:01:01");

// A user or entry name that would make the file name reach elsewhere.
bool unsafeNamePart(const QString& part) {
    // Two dots are refused anywhere in the name, so "a..b" is turned down as well.
    return part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')) ||
           part.contains(QLatin1String("..")) || part.contains(QChar(0));
}

// Cuts at the first "="; a line without one comes back whole, here and in keyOf.
QString timeOf(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

// A slot's time; an empty slot or time is the earliest.
QDateTime slotTime(const QString& slot) {
    // The earliest time reads as 1 January 2000, so an empty slot gives way to a later run without
    // a case of its own.
    QString t = slot.isEmpty() ? QString() : vb::Trim(timeOf(slot));
    return lastRunTime(t.isEmpty() ? kEarliest : t);
}

// The number written in a key: four columns when it is short, so files
// written before still match; a longer number whole.
QString keyNumber(const QString& number) {
    const QString n = vb::Trim(number);
    return n.size() <= 4 ? vb::Fixed(n, 4) : n;
}

CommandRegistry& lastRunMenus() {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        throw vb::VbError(vb::ObjectNotSet);
    return main->commands();
}

} // namespace

// Must stay the same pattern as the first one tried in lastRunTime, or stored times no longer read
// back.
QString lastRunTimeText(const QDateTime& when) { return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

QDateTime lastRunTime(const QString& text) {
    const QString t = vb::Trim(text);
    QDateTime when = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!when.isValid()) {
        // A two-digit year belongs to this century.
        when = QDateTime::fromString(t, QStringLiteral("dd/MM/yy HH:mm:ss"));
        // Qt reads a "yy" year as 19yy: "05/03/24 10:20:30" fails the first pattern, becomes 1924
        // here and is moved to 2024.
        if (when.isValid() && when.date().year() < 2000)
            when = when.addYears(100);
    }
    return when;
}

QString get_sh_list_path() {
    QString path;
    guarded(QStringLiteral("get_sh_list_path --- mdl_sheilta"), [&] {
        const QString user = vb::Trim(sessionState().login_user);
        const QString entry = vb::Trim(sessionState().curr_knisa);
        if (unsafeNamePart(user) || unsafeNamePart(entry)) {
            // The path stays empty, which both callers take as "no list"; null characters are
            // taken out of the names before they go into the message.
            write_err_doc_line(0, QStringLiteral("get_sh_list_path --- mdl_sheilta: no last-run list for user \"%1\" "
                                                 "in entry \"%2\": the name holds a path part")
                                      .arg(QString(user).remove(QChar(0)), QString(entry).remove(QChar(0))));
            return;
        }
        path = folders::programFolder() + QStringLiteral("last_sh/") + user + QStringLiteral("_List_run_sh_") + entry +
               QStringLiteral(".z2u");
    });
    return path;
}

void update_last_run_sh(const QString& list_flag, const QString& number, const QString&, const QString&, int) {
    guarded(QStringLiteral("update_last_run_sh"), [&] {
        const QString path = get_sh_list_path();
        // The client never makes the folder: without it nothing is recorded.
        if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
            return;
        // The key is what piruk_key splits later: flag "1" and query 27 give "1" followed by 27 in
        // four columns.
        general().WriteToIniFile(kSection, list_flag + keyNumber(number),
                                 lastRunTimeText(QDateTime::currentDateTime()), path);
    });
}

// Expects the slots already in order, latest first, and keeps them so. With slots at 10:00, 09:00
// and 08:00, a line of 09:30 becomes the second, 09:00 moves to third and 08:00 drops out. A line
// without a readable time is rejected before a slot changes.
void search_last_three_run_sh(const QString& line, QString& first, QString& second, QString& third) {
    guarded(QStringLiteral("search_last_three_run_sh --- mdl_sheilta"), [&] {
        const QDateTime when = lastRunTime(timeOf(line));
        if (!when.isValid())
            throw vb::VbError(vb::TypeMismatch);
        // Later by at least a second: an equal time keeps the line read first.
        const auto later = [&](const QString& slot) {
            const QDateTime t = slotTime(slot);
            return t.isValid() && t.secsTo(when) > 0;
        };
        if (later(first)) {
            // Shift from the bottom up; the other order would overwrite the second slot before it
            // is copied.
            third = second;
            second = first;
            first = line;
        } else if (later(second)) {
            third = second;
            second = line;
        } else if (later(third)) {
            third = line;
        }
    });
}

// Without a match the three results keep the caller's values, so the caller must set them
// beforehand.
void get_caption_menu_sh(const QString& number, const QString& array, const QString& count, QString& name,
                         QString& user, bool& enabled) {
    guarded(QStringLiteral("get_caption_menu_sh --- mdl_sheilta"), [&] {
        const int last = int(vb::Val(count));
        const QList<QAction*> items = lastRunMenus().elements(array);
        const QString wanted = vb::Trim(number);
        // Item 0 is passed over, and the size check covers a count larger than the menu.
        for (int i = 1; i <= last && i < items.size(); ++i) {
            const QAction* item = items.at(i);
            // The item text holds the number in columns 4-9 and the name in columns 13-32; the
            // owner is the first 20 columns of the item's data. Both numbers are compared trimmed,
            // so padding does not matter.
            if (vb::Trim(vb::Mid(item->text(), 4, 6)) != wanted)
                continue;
            name = vb::Mid(item->text(), 13, 20);
            user = vb::Trim(vb::Left(item->data().toString(), 20));
            enabled = item->isEnabled();
        }
    });
}

void piruk_key(const QString& line, QString& number, QString& name, QString& user, QString& list_flag,
               bool& enabled) {
    guarded(QStringLiteral("piruk_key --- mdl_sheilta"), [&] {
        const QString key = keyOf(line);
        list_flag = vb::Left(key, 1);
        // The number is brought back to four columns, because load_last_three_sh_menu puts it
        // straight into the item text. A flag other than "0" or "1" leaves name, user and enabled
        // untouched.
        number = keyNumber(vb::Mid(key, 2));
        const QueriesState& q = queriesState();
        if (list_flag == QLatin1String("0"))
            get_caption_menu_sh(number, QStringLiteral("f_sheilta_1_i"), QString::number(q.g_sheilta_idx_1), name,
                                user, enabled);
        else if (list_flag == QLatin1String("1"))
            get_caption_menu_sh(number, QStringLiteral("f_sheilta_2_i"), QString::number(q.g_sheilta_idx_2), name,
                                user, enabled);
    });
}

void load_last_three_sh_menu(const QString& first, const QString& second, const QString& third) {
    guarded(QStringLiteral("load_last_three_sh_menu --- mdl_sheilta"), [&] {
        CommandRegistry& commands = lastRunMenus();
        int16_t k = 0;
        for (const QString* slot : {&first, &second, &third}) {
            if (slot->isEmpty())
                continue;
            ++k;
            queriesState().g_num_sheilta_list_last_3 = k;
            // Block items count from 0 while k counts from 1. Existing items are reused and one is
            // loaded only when they run out: with one item present, k = 1 takes it and k = 2 loads
            // another.
            QAction* item = k - 1 < commands.elements(kBlock).size() ? commands.elements(kBlock).at(k - 1)
                                                                     : commands.loadElement(kBlock);
            item->setVisible(true);
            QString number, name, user, flag;
            // A query no longer found in its menu keeps this value, so its item shows the number
            // with a blank name and is disabled.
            bool enabled = false;
            piruk_key(*slot, number, name, user, flag, enabled);
            item->setText(number + QStringLiteral("   ") + vb::Fixed(name, 20));
            // The flag takes column 1 and the owner columns 2-21, unlike the query menus, whose
            // data starts with the owner.
            item->setData(flag + vb::Fixed(user, 20));
            item->setEnabled(enabled);
        }
    });
}

void get_last_three_run_sh() {
    guarded(QStringLiteral("get_last_three_run_sh"), [] {
        const QString path = get_sh_list_path();
        // Comes before the early returns, so it also runs when there is no list to read.
        ipus_g_num_sheilta_list_last_3();
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            return;
        QString text = codepage::decode(file.readAll());
        file.close();
        // Otherwise a carriage return would stay at the end of each time.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QStringList lines = text.split(QLatin1Char('\n'));
        // A closing line break leaves an empty last piece, which would be rejected as a line
        // without a time.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QString first, second, third;
        // The first line is the section's.
        for (qsizetype i = 1; i < lines.size(); ++i)
            search_last_three_run_sh(lines.at(i), first, second, third);
        load_last_three_sh_menu(first, second, third);
    });
}

} // namespace veltra
