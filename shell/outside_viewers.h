#pragma once
// Two small viewers the main window creates by programmatic identifier and
// calls by member name:
// - "StatementPeek.tipul_show_sql": shows a statement (Text) in a modal
//   window and answers in RetVal whether the user confirmed it;
// - "DraftLineKeeper.details": keeps the field of a row left unsaved (sade,
//   prev_val, new_val) and shows it (show_frm_unsaved_row).

#include <QObject>
#include <QString>

namespace veltra {

class tipul_show_sql : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(bool RetVal MEMBER RetVal)
public:
    QString Text;
    bool RetVal = false;
    Q_INVOKABLE void show_frm_show_sql();
};

class draft_line_details : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sade MEMBER sade)
    Q_PROPERTY(QString prev_val MEMBER prev_val)
    Q_PROPERTY(QString new_val MEMBER new_val)
public:
    QString sade;
    QString prev_val;
    QString new_val;
    Q_INVOKABLE void show_frm_unsaved_row();
};

// Puts both classes into the object factory.
void register_outside_viewers();

} // namespace veltra
