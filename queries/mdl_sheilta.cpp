#include "mdl_sheilta.h"
#include "mdl_sheilta_last_run.h"

#include "VORIREV.h"
#include "event_guard.h"
#include "frm_tikshoret.h"
#include "kelet.h"
#include "queries_state.h"
#include "session_state.h"
#include "vb/vb_values.h"

#include <QAction>

#include <QMdiArea>
#include <QMdiSubWindow>

namespace veltra {
namespace {

QString column(const QString& text, int width) { return vb::Fixed(text, width); }

// Each open input screen, in the order the screens were loaded: its host
// window name (20) and its row key (8).
QString openScreens() {
    QString screens;
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return screens;
    for (QMdiSubWindow* child : main->mdi->subWindowList(QMdiArea::CreationOrder)) {
        const auto* screen = qobject_cast<const kelet*>(child->widget());
        if (!screen)
            continue;
        QString key = QStringLiteral("1"), mode;
        screen->get_details_to_send(key, mode);
        screens += column(screen->WindowCaptionFrom4gl, 20) + column(key, 8);
    }
    return screens;
}

} // namespace

void sheilta_retrieve(const QString& window_name, const QString& number, const QString& name,
                      const QString& owner, const QString& list_flag) {
    frm_tikshoret* session = frm_tikshoret::loaded();
    if (!session)
        return;
    // The calling window, the field in focus (none named here), the owner,
    // then the open screens.
    const QString data = column(window_name, 20) + column(QString(), 20) + column(owner, 20) + openScreens();
    const QString header = column(name, 20) + column(QString(), 20) + column(number, 8) + column(list_flag, 10);
    session->send_data(QStringLiteral("SHEILTA"), QStringLiteral("RETRIEVE"), QString(), data, header, false);
    update_last_run_sh(list_flag, number, name, owner, 1);
}

void send_accept_sheilta(const QString& entry_code, const QString& list_flag) {
    frm_tikshoret* session = frm_tikshoret::loaded();
    if (!session)
        return;
    QString win_name = QString(20, QLatin1Char(' ')), prog_name = win_name, key, mode;
    if (VORIREV* main = VORIREV::loaded()) {
        if (QMdiSubWindow* child = main->mdi->currentSubWindow())
            if (auto* screen = qobject_cast<kelet*>(child->widget())) {
                screen->get_curr_prog_and_win_name(win_name, prog_name);
                screen->get_details_to_send(key, mode);
            }
    }
    const QString header = column(win_name, 20) + column(prog_name, 20) + column(key, 8) + column(entry_code, 10);
    session->send_data(QStringLiteral("SHEILTA"), QStringLiteral("ACCEPT"), QString(), list_flag, header, false);
}

bool get_list_sheiltot_ashaf() {
    QueriesState& q = queriesState();
    if (q.g_sheilta_idx_2 != 0)
        return false;
    send_accept_sheilta(sessionState().curr_knisa, QStringLiteral("1"));
    if (VORIREV* main = VORIREV::loaded())
        if (QMdiSubWindow* child = main->mdi->currentSubWindow())
            child->widget()->update();
    q.g_sheilta_idx_2 = -1;
    return true;
}

void operate_f_sheilta_i(const QString& list_flag, const QString& array, const QString& owner,
                         const QString& number) {
    VORIREV* main = VORIREV::loaded();
    if (!main)
        return;
    const QList<QAction*> items = main->commands().elements(array);
    const int last = list_flag == QLatin1String("0") ? queriesState().g_sheilta_idx_1 : queriesState().g_sheilta_idx_2;
    for (int i = 1; i <= last && i < items.size(); ++i) {
        const QAction* item = items[i];
        if (!item->isEnabled())
            continue;
        if (vb::Trim(vb::Mid(item->text(), 4, 6)) != vb::Trim(number) ||
            vb::Trim(vb::Left(item->data().toString(), 20)) != vb::Trim(owner))
            continue;
        if (list_flag == QLatin1String("0"))
            main->f_sheilta_1_i_Click(int16_t(i));
        else
            main->f_sheilta_2_i_Click(int16_t(i));
        return;
    }
}

bool is_parm_sheilta_win(const QString& win_name) {
    return win_name.trimmed() == QStringLiteral("SH פרמטרים לשאילתא");
}

bool is_sheilta(const QString& win_name) {
    const QString name = column(win_name, 20);
    return name.startsWith(QStringLiteral("SH")) && !is_parm_sheilta_win(name);
}

QString get_clean_teur_sade(const QString& teur, const QString& function_word, bool force, QString& marker) {
    Q_UNUSED(function_word);
    QString caption = column(teur, 50);
    const QString last = caption.right(2);
    static const QString letters = QStringLiteral("PCRSAN");
    if (force && last.at(0) == QChar(0x00BB) && letters.contains(last.at(1))) {
        marker = last;
        caption.replace(48, 2, QStringLiteral("  "));
    }
    return caption;
}

void ipus_g_num_sheilta_list_last_3() {
    guarded(QStringLiteral("ipus_g_num_sheilta_list_last_3"), [] {
        VORIREV* main = VORIREV::loaded();
        if (!main)
            throw vb::VbError(vb::ObjectNotSet);
        CommandRegistry& commands = main->commands();
        const QString block = QStringLiteral("f_sheilta_last_three");
        for (int i = queriesState().g_num_sheilta_list_last_3 - 1; i >= 1; --i)
            commands.removeElement(block, i);
        commands.elements(block).value(0)->setVisible(false);
        queriesState().g_num_sheilta_list_last_3 = 0;
    });
}

} // namespace veltra
