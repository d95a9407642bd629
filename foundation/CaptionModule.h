#pragma once
// Every text the client shows in its own name is looked up by key in one of
// two catalogues beside the program: Messages.ini (numbered and coded user
// messages with $1..$3) and Caption.ini (captions, tool tips, box titles),
// one section per key and one entry per interface language. Each caller
// passes its own built-in default, used whenever the catalogue has no text.

#include <QString>
#include <QStringList>

namespace veltra {

QString GetMessage(const QString& key, const QString& defaultText, const QString& p1 = QString(),
                   const QString& p2 = QString(), const QString& p3 = QString());
QString GetCaption(const QString& key, const QString& defaultText);
bool FileExists(const QString& path);

struct IniSectionNames {
    int count = 0;
    QStringList names;
};
IniSectionNames GetIniSectionNames(const QString& path);

// Loads the captions kept in globals and hands the helper object its texts;
// called once the language is known.
void SetDefaultCaptions();

} // namespace veltra
