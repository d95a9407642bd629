// The screen's right-click menus: the field menu, prepared item by item from
// the clipboard, the field under the mouse, the view, the window's rights and
// the row's lock; the window-arrangement menu of the background; the column
// menu of a form caption, and a caption's click, which asks the host for the
// field's set-up. The menus are the main window's; the screen only shows them.

#include "kelet.h"

#include "VORIREV.h"
#include "input_screen_state.h"
#include "kelet_fault.h"
#include "kelet_letters.h"
#include "main_commands.h"
#include "mdl_arr_window.h"
#include "mdl_sheilta.h"
#include "queries_state.h"
#include "vb/vb_values.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace veltra {
using namespace kelet_letters;
namespace {

void popupItemVisible(const char* name, bool visible) { mainMenuItem(QString::fromLatin1(name))->setVisible(visible); }

// The mouse button as the screen's events number it: 1 left, 2 right, 4 middle.
int popupButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// The presses on the captions and on the screen's background reach their
// handlers; a caption takes its press itself, so the background under it
// does not see it too.
class PopupMouseWatch : public QObject {
public:
    explicit PopupMouseWatch(kelet& screen) : QObject(&screen), screen_(screen) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = popupButtonNumber(mouse->button());
        const float x = float(mouse->position().x()), y = float(mouse->position().y());
        if (auto* caption = qobject_cast<QLabel*>(watched); caption && caption->objectName() == QLatin1String("kot")) {
            const int16_t index = int16_t(caption->property("Index").toInt());
            if (type == QEvent::MouseButtonPress) {
                screen_.kot_MouseDown(index, button, 0, x, y);
            } else if (button == 1 && caption->rect().contains(mouse->position().toPoint())) {
                guarded(QStringLiteral("kot_Click"), [&] { screen_.kot_Click(index); });
            }
            return true;
        }
        if (type == QEvent::MouseButtonPress && (watched == &screen_ || watched == screen_.picClient)) {
            screen_.Form_MouseDown(button, 0, x, y);
            // The form area's press goes on to the window: it is one press.
            return button == 2;
        }
        return false;
    }

private:
    kelet& screen_;
};

void kelet::connect_popup_menus() {
    popup_watch_ = new PopupMouseWatch(*this);
    installEventFilter(popup_watch_);
    picClient->installEventFilter(popup_watch_);
}

void kelet::watch_caption(QLabel* caption) { caption->installEventFilter(popup_watch_); }

void kelet::PopupMenu(const QString& menu_name) {
    QMenu* menu = mainMenuItem(menu_name)->menu();
    if (!menu)
        throw vb::VbError(vb::ControlNotFound);
    menu->exec(QCursor::pos());
}

void kelet::tipul_PopupMenu(const QString& text, int button) {
    reported("tipul_PopupMenu", [&] {
        const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
        popupItemVisible("f_paste", clipboardText);
        popupItemVisible("f_open_file", !vb::Trim(text).isEmpty());
        const char* freezeItems[] = {"f_col_frez_col", "f_col_frez_row", "f_col_frez_both"};
        if (state.sw_show == QLatin1String("zar") || state.sw_show == QLatin1String("rahav"))
            for (const char* item : freezeItems)
                popupItemVisible(item, state.sw_show == QLatin1String("zar"));
        const QString newRecords = get_sw_new_rec(win_num);
        if (newRecords == kYes || newRecords == kNo)
            popupItemVisible("f_copy_to_last_line", newRecords == kYes);
        if (button != 2)
            return;

        if (!state.sw_locked_row) {
            const sade_details& field = arr_sade[get_idx_arr_sade().toInt() - 1];
            const bool lookup = field.iturit == kYes;
            popupItemVisible("f_iturit", lookup);
            popupItemVisible("f_iturit_auto", lookup);
            const QString type = vb::Trim(field.type);
            popupItemVisible("f_calander", type == QLatin1String("7") || type == QLatin1String("263"));
            const bool noDocuments = field.hova == QStringLiteral("ה") || field.bdika == kNo ||
                                     field.bdika == QStringLiteral("ע");
            for (const char* item : {"f_shaich_file", "f_scan", "f_shaich_folder"})
                popupItemVisible(item, !noDocuments);
            mainMenuItem(QStringLiteral("f_paste"))->setEnabled(true);
        } else {
            // A locked row keeps only copying among the edit items.
            for (const char* item : {"f_iturit", "f_iturit_auto", "f_shaich_file", "f_shaich_folder", "f_scan",
                                     "f_calander", "f_cut", "f_paste", "f_clear"})
                popupItemVisible(item, false);
            popupItemVisible("f_copy", true);
        }

        if (queriesState().g_sheilta_idx_1 != 0) {
            if (!is_parm_sheilta_win(WindowCaptionFrom4gl))
                get_last_three_run_sh();
        } else if (VORIREV* main = VORIREV::loaded()) {
            main->f_sheilta_Click();
        }
        PopupMenu(QStringLiteral("f_sadot"));
    });
}

void kelet::Form_MouseDown(int Button, int, float, float) {
    reported("Form_MouseDown", [&] {
        if (Button == 2)
            PopupMenu(QStringLiteral("f_tile"));
    });
}

void kelet::kot_MouseDown(int16_t Index, int Button, int, float, float) {
    reported("kot_MouseDown", [&] {
        inputScreenState().g_mouse_col = Index;
        if (tipul_PopupMenu_kot(arr_sade[Index - 1], Button, state.sw_show))
            PopupMenu(QStringLiteral("f_kot"));
    });
}

void kelet::kot_Click(int16_t Index) { Iturit(QStringLiteral("HAKAMA"), Index); }

} // namespace veltra
