#include "kelet.h"

#include "command_toolbar.h"
#include "loaded_forms.h"
#include "main_commands.h"
#include "mdl_arr_window.h"
#include "mdl_screen_event.h"
#include "navigation.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {
namespace {

QString fixed(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

} // namespace

kelet::kelet(QWidget* parent) : QWidget(parent), txtMax(new QLineEdit(this)) {
    setObjectName(QStringLiteral("kelet"));
    loadedForms().load(this);
    txtMax->setObjectName(QStringLiteral("txtMax"));
    // Out of sight, yet able to hold the focus.
    txtMax->setGeometry(-100, -100, 10, 10);

    navigation = new ::navigation(this);
    cmd_ishur_win = new QPushButton(QStringLiteral("אישור חלון"), this);
    cmd_ishur_win->setObjectName(QStringLiteral("cmd_ishur_win"));
    cmd_del_win = new QPushButton(QStringLiteral("ביטול חלון"), this);
    cmd_del_win->setObjectName(QStringLiteral("cmd_del_win"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(navigation);
    buttons->addStretch(1);
    buttons->addWidget(cmd_ishur_win);
    buttons->addWidget(cmd_del_win);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

kelet::~kelet() { loadedForms().unload(this); }

QWidget* kelet::ActiveControl() const {
    QWidget* focus = focusWidget();
    return focus && isAncestorOf(focus) ? focus : nullptr;
}

void kelet::after_iturit_win(const QString& w_text) {
    auto* field = qobject_cast<QLineEdit*>(ActiveControl());
    if (!field || field == txtMax)
        return;
    field->setText(w_text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

void kelet::visible_navigation(const QString& letter) { navigation->setVisible(letter == QStringLiteral("כ")); }

void kelet::dell_simun_more_rows(const QString& letter) {
    if (letter == QStringLiteral("ל")) {
        if (mainToolbarButton(QStringLiteral("t_sql_st"))->Enabled() && sw_show != QLatin1String("IDKUN"))
            more_rows_mark = true;
    } else if (letter == QStringLiteral("כ")) {
        if (sw_show != QLatin1String("criteria") && sw_show != QLatin1String("IDKUN"))
            more_rows_mark = false;
    }
}

void kelet::enabled_prev_next_command() { enabled_new_rec(get_sw_new_rec(win_num)); }

void kelet::design_curr_win() {
    window_details record;
    get_win_details(win_num, record);
    enable_icons(record, win_num);
    sw_enable_more_rows_4gl(show_state);
    if (sw_show == QLatin1String("zar"))
        disp_comm_bot_zar(win_num, sw_show);
    else if (sw_show == QLatin1String("rahav"))
        disp_comm_bot_rahav();
}

bool kelet::unsaved_lefted_row() { return false; }

void kelet::get_curr_prog_and_win_name(QString& win_name, QString& prog_name) {
    window_details record;
    get_win_details(win_num, record);
    win_name = fixed(record.name, 20);
    prog_name = fixed(record.prog_name, 20);
}

QString kelet::get_active_win_name() {
    QString win_name, prog_name;
    get_curr_prog_and_win_name(win_name, prog_name);
    return win_name;
}

QString kelet::get_curr_sade_name() { return QString(); }

void kelet::get_details_to_send(QString& key, QString& mode) const {
    key = fixed(key.trimmed().isEmpty() ? QStringLiteral("1") : key, 8);
    mode = fixed(sw_show, 10);
}

} // namespace veltra
