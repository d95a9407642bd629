#pragma once
// The interface language as the demo's station sets it, for the tests of a
// window's captions: the program's caption catalogue (app/catalogue, the
// file the demo lays beside the program) in one language, handed to the
// dialog libraries as the client hands them its own, and the direction
// that goes with the language. What a window then shows is read from its
// widgets.

#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace veltra::testing {

// The catalogue's texts of one language, by key.
QMap<QString, QString> catalogueTexts(const QString& language);

// While it lives the dialog libraries take their captions from the
// catalogue in the language and lay out in its direction (left to right for
// "english"); afterwards they have their built-in texts again.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(const QString& language);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;
};

// Every text the window shows in its own name (its title, its labels',
// buttons', frames' and tabs' captions and their tool tips) that holds a
// Hebrew letter, each as "object name: text".
QStringList hebrewCaptions(const QWidget& window);

// The same texts that hold no Hebrew letter but a Latin one.
QStringList latinCaptions(const QWidget& window);

} // namespace veltra::testing
