#pragma once
// The client's account of its windows (the probe's look_window and
// look_text lines): each top-level window that shows, where it is and
// whether it is the active one, and each text shown in it with the room it
// has and the room it needs; and the faults a user would see in them.

#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

namespace veltra::screen_check {

struct LookWindow {
    int number = 0;
    QString className, name;
    QRect place;
    bool active = false;
    quint32 xWindow = 0;
};

struct LookText {
    int window = 0;
    QString kind; // title, label, button, frame, tab, list_item, tooltip
    int needed = 0, room = 0;
    QRect place;
    QString text;
};

struct Looks {
    QList<LookWindow> windows;
    QList<LookText> texts;
    const LookWindow* window(int number) const;
};

// The look lines of the probe's text; other lines are left alone.
Looks readLooks(const QString& probeText);

// Every text that needs more room than its control gives it.
QStringList cutTexts(const Looks& looks);

// Every caption (a title, a label, a button, a frame, a tab or a tool tip;
// list items hold the host's data) with a Hebrew word that is none of the
// host's own words: what the English interface should have shown in English.
QStringList hebrewCaptions(const Looks& looks, const QSet<QString>& hostWords);

// The Hebrew words of a text, as the check compares them.
QStringList hebrewWords(const QString& text);

} // namespace veltra::screen_check
