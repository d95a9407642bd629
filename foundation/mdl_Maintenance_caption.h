#pragma once
// The main window's title and status bar: who works in which entry, the
// session's concern, company and year, the host's title line, today's date
// and the program's version; and the colour of its empty client area.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace veltra {

// Mode 0: the menu-state title ("mdi_caption_0" with the user's
// 20-character name). Mode 1: the running entry's title ("mdi_caption_plus"
// with the entry code, company, year and user, then the description as the
// host sent it, in reading order), followed by the concern, company and
// year. Other modes do nothing.
void set_mdi_caption(int16_t w_mode, const QString& w_code, const QString& w_name);
// Mode 1 for a description already in reading order (the menu tree's row
// as it shows it): the same title, the description taken as it is.
void set_entry_caption(const QString& w_code, const QString& description);
// Appends the session's concern, company and year to the title and brings
// the status bar up to date.
void add_caption_conc_hevra();
// Lays out status-bar panels 2 to 7, mirrored in the right-to-left
// interface; only when the concern, company or year differ from those
// shown last.
void UpdateStatusBar(const QString& w_conc, const QString& w_hevra, const QString& w_shana, const QString& w_title);
// Removes the main window's background picture; mode 0 sets its blue-grey
// colour, mode 1 its pale one, any other mode keeps the colour.
void set_vorirev_backcolor(const QVariant& w_mode);

} // namespace veltra
