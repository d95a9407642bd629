#pragma once
// The about box library's module: its name and error box, its one form,
// what sets the two builds of the box apart (InfoSheet, the client's, and
// InfoCard, built from the same sources), the system-information program
// and the document opener.

#include "dialog_library/dialog_library.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>

namespace veltra::info_sheet {

class frm_about;

namespace mdl_frm_about {

const dialog_library::Library& library();
dialog_library::DefaultForm<frm_about>& form();

// What the two builds of the box differ in, in twips.
struct AboutBuild {
    QString caption;
    QSize size;
    QPoint lineFrom, lineTo;
    // The background picture: a larger one in InfoCard.
    bool largePicture;
};
const AboutBuild& build();

// The product's support mail address and web address: the installation's
// settings (installation.ini of the station settings folder, [Support]
// Mailbox and [WebAddresses] Support), none built in.
QString supportMailbox();
QString supportWebAddress();

// A string value of the machine's registry store: true with its text (up
// to a first NUL character) when the key and the value exist, else false
// with an empty text. The key is closed either way.
bool GetKeyValue(uint32_t KeyRoot, const QString& KeyName, const QString& SubKeyRef, QString& KeyVal);

// Starts the system-information program the store names, or tells that
// there is none.
void StartSysInfo();

// Opens a document or an address with the desktop's program for it; the
// desktop opener's answer (greater than 32 when opened).
int open_doc(const QString& document);
// Opens the web address; false only when the desktop finds nothing there.
bool open_address(const QString& address);

} // namespace mdl_frm_about
} // namespace veltra::info_sheet
