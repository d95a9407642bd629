#pragma once
// The about box's class ("InfoSheet.tipul_open_frm", and in the InfoCard
// build "InfoCard.tipul_open_frm"): the caller sets the version line and the
// title, then show_frm_about shows the box modally and returns once it is
// closed. Setting either loads the box.

#include <QObject>
#include <QString>

namespace veltra {

// Puts the library's class into the object factory.
#ifdef VELTRA_INFO_CARD
void register_InfoCard();
#else
void register_InfoSheet();
#endif

namespace info_sheet {

class tipul_open_frm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString num_version READ num_version WRITE setNum_version)
    Q_PROPERTY(QString app_name READ app_name WRITE setApp_name)
public:
    Q_INVOKABLE void show_frm_about();

    // What the loaded box shows; empty while none is loaded.
    QString num_version() const;
    void setNum_version(const QString& text);
    QString app_name() const;
    void setApp_name(const QString& text);
};

} // namespace info_sheet
} // namespace veltra
