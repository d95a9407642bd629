#pragma once
// The captions a dialog library shows come from the program's caption
// catalogue in the interface's language, as the client's own windows' do:
// the client hands the libraries its catalogue lookup at start-up, and a
// library without it (a test, a caller without a catalogue) shows its
// built-in texts. The libraries also lay themselves out in the interface's
// direction, which the client gives them with its language (right to left,
// the Hebrew interface's, until it does).

#include <QString>
#include <Qt>

#include <functional>

class QPushButton;

namespace veltra::dialog_library {

// key and built-in text in, the caption to show out.
using CaptionSource = std::function<QString(const QString& key, const QString& defaultText)>;

// Installs the lookup every library's captions go through; an empty one
// brings back the built-in texts.
void setCaptionSource(CaptionSource source);

// The caption for key: the catalogue's text, or defaultText without one.
QString caption(const QString& key, const QString& defaultText);
// The same for a key and a built-in text written in the source (UTF-8).
QString caption(const char* key, const char* defaultText);

// A push button at its design place grows towards its left, keeping its
// right edge, where its caption in its font needs more room than the
// design gave it (a translated caption is often longer).
void widenToCaption(QPushButton& button);

void setInterfaceDirection(Qt::LayoutDirection direction);
Qt::LayoutDirection interfaceDirection();

} // namespace veltra::dialog_library
