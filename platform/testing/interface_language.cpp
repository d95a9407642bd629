/*
 * Lets tests run dialogs in a chosen interface language and look for captions left in the wrong
 * script. InterfaceLanguage reads one language's texts from the catalogue and hands them to
 * dialog_library as its caption source, together with the reading direction, until its destructor
 * sets the defaults. hebrewCaptions and latinCaptions then search the texts collected from a
 * window.
 */
#include "interface_language.h"

#include "test_support.h"

#include "dialog_library/dialog_captions.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <functional>

namespace veltra::testing {
namespace {

// The range runs from alef to tav, final forms included; vowel points and Hebrew punctuation alone
// do not count.
bool hasHebrew(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA)
            return true;
    return false;
}

bool hasLatin(const QString& text) {
    for (const QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    return false;
}

// The window's own texts, each as "name: text".
QStringList shownCaptions(const QWidget& window) {
    QStringList texts;
    // Blank texts are dropped, and a widget without an object name goes by its class, as in
    // "QLabel: Save".
    const auto note = [&texts](const QWidget& w, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << (w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName()) +
                         QStringLiteral(": ") + text;
    };
    note(window, window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, so it is added for its own tooltip and text.
    // Visibility is not tested: texts of hidden widgets and of unselected tabs are noted as well.
    widgets.prepend(const_cast<QWidget*>(&window));
    for (const QWidget* w : widgets) {
        note(*w, w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w))
            note(*w, label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            note(*w, button->text());
        else if (const auto* frame = qobject_cast<const QGroupBox*>(w))
            note(*w, frame->title());
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                note(*w, tabs->tabText(i));
    }
    return texts;
}

} // namespace

// Maps each section name to its value for the language. A file that cannot be opened gives an
// empty map, which the caption source below turns into default texts.
QMap<QString, QString> catalogueTexts(const QString& language) {
    QMap<QString, QString> texts;
    QFile file(sourceDir() + QStringLiteral("/app/catalogue/Caption.ini"));
    if (file.open(QIODevice::ReadOnly)) {
        QString section;
        for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
                section = line.mid(1, line.size() - 2);
            else if (const qsizetype eq = line.indexOf(QLatin1Char('='));
                     eq > 0 && line.left(eq).compare(language, Qt::CaseInsensitive) == 0)
            {
                // Blanks around the value go and one pair of quotes, as the
                // program's reader takes it.
                QString value = raw.mid(raw.indexOf(QLatin1Char('=')) + 1).trimmed();
                // The size test keeps a lone quote from counting as both ends. Blanks inside the
                // quotes survive: english="Save " gives the text with its last blank.
                if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                    value = value.mid(1, value.size() - 2);
                // When a section holds the language twice, the later line wins.
                texts.insert(section, value);
            }
        }
    }
    return texts;
}

InterfaceLanguage::InterfaceLanguage(const QString& language) {
    const QMap<QString, QString> texts = catalogueTexts(language);
    // The function holds its own copy of the map, so it stays valid after the constructor returns.
    // A key without a section in this language gets the caller's default text.
    dialog_library::setCaptionSource(
        [texts](const QString& key, const QString& defaultText) { return texts.value(key, defaultText); });
    // Only the exact name "english" gives left to right; any other gives right to left.
    dialog_library::setInterfaceDirection(language == QLatin1String("english") ? Qt::LeftToRight : Qt::RightToLeft);
}

// Sets an empty source and right to left rather than what was there before, so these objects do
// not nest: the end of an inner one also ends the outer one's language.
InterfaceLanguage::~InterfaceLanguage() {
    dialog_library::setCaptionSource({});
    dialog_library::setInterfaceDirection(Qt::RightToLeft);
}

QStringList hebrewCaptions(const QWidget& window) {
    QStringList found;
    // Only what follows the first ": " is tested, so the widget's name in front does not affect
    // the result.
    for (const QString& text : shownCaptions(window))
        if (hasHebrew(text.mid(text.indexOf(QStringLiteral(": ")) + 2)))
            found << text;
    return found;
}

QStringList latinCaptions(const QWidget& window) {
    QStringList found;
    for (const QString& text : shownCaptions(window)) {
        const QString shown = text.mid(text.indexOf(QStringLiteral(": ")) + 2);
        // A text that mixes both scripts counts as Hebrew, so a Latin abbreviation inside a Hebrew
        // caption is not reported; neither is one of digits or signs alone.
        if (!hasHebrew(shown) && hasLatin(shown))
            found << text;
    }
    return found;
}

} // namespace veltra::testing
