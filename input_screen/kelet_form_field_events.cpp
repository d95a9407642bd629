// The form fields' other events: getting the focus (type-ahead replayed one
// item at a time, the active colour), losing it (the value shown again),
// a change (the whole-text box, fast find), clicks (the focus engine, the
// lookup list, a document opened), the picture button; and the small
// services the rest of the screen calls: the caret, the picture, a value
// picked elsewhere, the focus engine's default row.
//
// A field's focus events reach their handlers once the event that moved
// the focus is over, so a handler that parks the keyboard in the key
// catcher still reads the field as the user left it. Its Validate runs at
// once, before the focus goes, and can keep the focus in the field.

#include "kelet.h"
#include "kelet_letters.h"

#include "VlpTextBox.h"
#include "inner_parts.h"
#include "vlp_pictures.h"

#include "BufferModule.h"
#include "VORIREV.h"
#include "control_place.h"
#include "foundation_state.h"
#include "grid/flex_grid.h"
#include "kelet_fault.h"
#include "kelet_widget_colours.h"
#include "kelet_modes.h"
#include "keyboard/virtual_keys.h"
#include "mdl_Maintenance.h"
#include "mdl_system.h"
#include "office/desktop_opener.h"
#include "RowPickerWs.h"
#include "session_state.h"
#include "station_settings.h"
#include "vb/vb_color.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace veltra {
namespace {

using namespace kelet_letters;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int16_t kDateControl = 2;
constexpr int16_t kCustomPointer = 99;
constexpr int16_t kCtrlKey = 17;

// The focus moved by the user or the program within the client; a window
// deactivated, a pop-up or a menu takes it only for a while.
bool realMove(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

// The form field an inner text box belongs to.
VlpTextBox* fieldOf(QObject* watched) {
    auto* box = qobject_cast<vlp::InnerTextBox*>(watched);
    auto* field = box ? qobject_cast<VlpTextBox*>(box->parentWidget()) : nullptr;
    return field && field->objectName() == QLatin1String("sadot") ? field : nullptr;
}

} // namespace

// Carries the screen's controls' events that Qt delivers as plain events
// (focus, the key catcher's keys, the picker's keys) to their handlers.
class FormFieldWatch : public QObject {
public:
    explicit FormFieldWatch(kelet* screen) : QObject(screen), screen_(screen) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == screen_->txtMax)
            return keyCatcherEvent(event);
        if (watched == screen_->cal_sadot)
            return pickerEvent(event);
        if (VlpTextBox* field = fieldOf(watched))
            fieldFocusEvent(field, event);
        return false;
    }

private:
    void fieldFocusEvent(VlpTextBox* field, QEvent* event) {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut)
            return;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const int16_t index = int16_t(field->property("Index").toInt());
        // While a Validate puts the focus back, the field never lost it and
        // the control it was going to never had it.
        if (screen_->refocusing_)
            return;
        if (type == QEvent::FocusIn) {
            later(field, [this, index] { screen_->sadot_GotFocus(index); });
            return;
        }
        if (!realMove(reason))
            return;
        // The key catcher takes the keys while the host works: that is no
        // leaving of the field; nor is a move to another window, which
        // keeps its own focus.
        QWidget* now = QApplication::focusWidget();
        if (now && now != screen_->txtMax && screen_->isAncestorOf(now)) {
            bool cancel = false;
            screen_->validating_ = field;
            screen_->sadot_Validate(index, cancel);
            screen_->validating_ = nullptr;
            if (cancel) {
                screen_->refocusing_ = true;
                field->txt->setFocus(Qt::OtherFocusReason);
                screen_->refocusing_ = false;
                return;
            }
        }
        later(field, [this, index] { screen_->sadot_LostFocus(index); });
    }

    bool keyCatcherEvent(QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            int ascii = keyboard::keyAsciiOf(*static_cast<QKeyEvent*>(event));
            if (ascii == 0)
                return false;
            screen_->txtMax_KeyPress(ascii);
            return ascii == 0;
        }
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                screen_->txtMax_KeyUp(keyboard::virtualKeyOf(*key), keyboard::shiftStateOf(key->modifiers()));
        }
        return false;
    }

    bool pickerEvent(QEvent* event) {
        if (event->type() == QEvent::KeyPress) {
            int ascii = keyboard::keyAsciiOf(*static_cast<QKeyEvent*>(event));
            if (ascii != 0)
                screen_->cal_sadot_KeyPress(ascii);
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                screen_->cal_sadot_KeyUp(keyboard::virtualKeyOf(*key), keyboard::shiftStateOf(key->modifiers()));
        }
        return false;
    }

    // The handler runs once the event that moved the focus is over.
    template <class Handler>
    void later(VlpTextBox* field, Handler handler) {
        QMetaObject::invokeMethod(
            screen_, [field = QPointer<VlpTextBox>(field), handler] {
                if (field)
                    handler();
            },
            Qt::QueuedConnection);
    }

    kelet* screen_;
};

// --- Wiring ----------------------------------------------------------------------------

void kelet::make_field_event_parts() {
    auto* watch = new FormFieldWatch(this);
    field_watch_ = watch;
    txtMax->installEventFilter(watch);

    FindPic = new QLabel(this);
    FindPic->setObjectName(QStringLiteral("FindPic"));
    FindPic->setPixmap(vlp::picture(vlp::kAutoCompletePicture));
    FindPic->hide();

    cal_sadot = new QDateEdit(this);
    cal_sadot->setObjectName(QStringLiteral("cal_sadot"));
    cal_sadot->setCalendarPopup(true);
    cal_sadot->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cal_sadot->hide();
    cal_sadot->installEventFilter(watch);
    connect(cal_sadot, &QDateEdit::dateChanged, this, [this] { cal_sadot_Change(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // The picker's calendar pop-up counts as the picker.
        auto within = [this](const QWidget* w) {
            for (; w; w = w->parentWidget())
                if (w == cal_sadot)
                    return true;
            return false;
        };
        if (!now || !within(old) || within(now) || refocusing_)
            return;
        // Another window keeps its own focus: the picker only closes.
        if (!isAncestorOf(now)) {
            cal_sadot_LostFocus();
            return;
        }
        bool cancel = false;
        validating_ = cal_sadot;
        cal_sadot_Validate(cancel);
        validating_ = nullptr;
        if (cancel) {
            refocusing_ = true;
            cal_sadot->setFocus(Qt::OtherFocusReason);
            refocusing_ = false;
            return;
        }
        cal_sadot_LostFocus();
    });

    // The check box the form is designed with; more are loaded beside it.
    auto* check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("chk_sadot"));
    check->setProperty("Index", 0);
    check->hide();
    connect(check, &QCheckBox::clicked, this, [this] { chk_sadot_Click(0); });
    chk_sadot = {check};
}

void kelet::connect_form_field(VlpTextBox* field) {
    const int16_t index = int16_t(field->property("Index").toInt());
    field->txt->installEventFilter(field_watch_);
    connect(field, &VlpTextBox::KeyDown, this, [this, index](int& KeyCode, int& Shift) {
        sadot_KeyDown(index, KeyCode, Shift);
    });
    connect(field, &VlpTextBox::KeyPress, this, [this, index](int& KeyAscii) { sadot_KeyPress(index, KeyAscii); });
    connect(field, &VlpTextBox::KeyUp, this, [this, index](int& KeyCode, int& Shift) {
        sadot_KeyUp(index, KeyCode, Shift);
    });
    connect(field, &VlpTextBox::MouseDown, this, [this, index](int& Button, int& Shift, float& X, float& Y) {
        sadot_MouseDown(index, Button, Shift, X, Y);
    });
    connect(field, &VlpTextBox::Change, this, [this, index] { sadot_Change(index); });
    connect(field, &VlpTextBox::Click, this, [this, index] { sadot_Click(index); });
    connect(field, &VlpTextBox::DblClick, this, [this, index] { sadot_DblClick(index); });
    connect(field, &VlpTextBox::PictureClick, this, [this, index] { sadot_PictureClick(index); });
}

// --- Focus -----------------------------------------------------------------------------------

void kelet::sadot_GotFocus(int16_t Index) {
    reported("sadot_GotFocus", [&] {
        if (!isVisible())
            return;
        ListWs->hide();
        FoundationState& f = foundationState();
        if (f.sw_back_from_preview)
            return;
        if (f.sw_is_buffer)
            SetBufferFocusPlace(QStringLiteral("sadot"), Index);
        const int32_t active = int32_t(vb::Val(stationSettings().g_active_field_background_color));
        if (active != kWhite)
            kelet_widgets::element(sadot, Index)->setBackColor(vb::colorFromNumber(active));
        locked_sade(Index);
        if (f.sw_is_buffer && !f.g_buffer.isEmpty())
            replay_type_ahead(Index);
    });
}

void kelet::replay_type_ahead(int16_t Index) {
    FoundationState& f = foundationState();
    const buffer_step step = FixAndSplit(GetTypeSade());
    if (!step.finished) {
        if (step.key_code != kCtrlKey || step.text.isEmpty()) {
            if (!step.text.isEmpty()) {
                kelet_widgets::element(sadot, Index)->setText(step.text);
                kelet_widgets::element(sadot, Index)->setSelStart(int(step.text.size()));
            }
            BeforeTipulKeyUp(QStringLiteral("Sadot"), step.key_code, 0, Index);
        } else {
            Z2USendKeys(QStringLiteral("^(") + step.text + QLatin1Char(')'));
        }
    }
    if (f.g_buffer.isEmpty() || !f.sw_buffer_stopped)
        return;
    // The next item goes where the focus is now.
    const QString active = GetActiveControlName();
    if (active == QLatin1String("flex")) {
        flex_GotFocus();
    } else if (active == QLatin1String("sadot")) {
        const int16_t now = int16_t(ActiveControl()->property("Index").toInt());
        sadot_GotFocus(now);
    }
}

void kelet::sadot_LostFocus(int16_t Index) {
    reported("sadot_LostFocus", [&] {
        if (foundationState().sw_msgbox_open || ListWs->isVisible())
            return;
        set_color_key_or_enabled(arr_sade[Index - 1], Index);
        if (!sessionState().sw_wait_continue && formMode(state.sw_show))
            disp_tochen_sade_rahav(Index);
    });
}

// --- Change and clicks -------------------------------------------------------------------------

void kelet::sadot_Change(int16_t Index) {
    reported("sadot_Change", [&] {
        if (sessionState().sw_wait_continue)
            return;
        locked_sade(Index);
        VlpTextBox* control = kelet_widgets::element(sadot, Index);
        const bool masked = field_masked(Index);
        if (masked) {
            control->setToolTipText(QString());
            control->txt->setToolTip(QString());
        }
        txt_curr_text->setText(masked ? QString() : control->Text());
        const sade_details& record = arr_sade[Index - 1];
        if (Index > 0 && !vb::Trim(control->Text()).isEmpty() && !record.fast_find_sql.isEmpty() &&
            stationSettings().sw_find_with_ws && !state.sw_skip_fast_find)
            RiseFastFindOnSade(Index, control->Text(), place::left(picClient) + place::left(control),
                               place::top(picClient) + place::top(control), place::height(control),
                               place::width(control));
        else
            ListWs->hide();
        state.sw_skip_fast_find = false;
    });
}

void kelet::sadot_Click(int16_t Index) {
    reported("sadot_Click", [&] {
        if (sessionState().sw_wait_continue)
            return;
        locked_sade(Index);
        del_hodaa();
        txt_curr_text->setText(field_masked(Index) ? QString() : kelet_widgets::element(sadot, Index)->Text());
        state.sw_host_set_focus = false;
        tipul_setfocus(Index, 0, 0, 0, QStringLiteral("sadot_click"));
    });
}

void kelet::sadot_DblClick(int16_t Index) {
    reported("sadot_DblClick", [&] { dbl_click_event(kelet_widgets::element(sadot, Index)->Text()); });
}

void kelet::dbl_click_event(const QString& value) {
    reported("dbl_click_event", [&] {
        if (sessionState().sw_wait_continue) {
            sound(QStringLiteral("LOCKED"));
            return;
        }
        del_hodaa();
        const int fi = get_idx_arr_sade().toInt() - 1;
        const sade_details& r = arr_sade[fi];
        const QString& mode = state.sw_show;
        if (mode == QLatin1String("criteria")) {
            if (r.tavla == QString(10, QLatin1Char(' ')))
                return;
        } else {
            const bool update = mode == QLatin1String("IDKUN");
            if (r.hova == QStringLiteral("ה") || r.bdika == QStringLiteral("ל") || r.bdika == QStringLiteral("ע") ||
                (update && r.key == kYes) || (update && r.idkun_fld == QStringLiteral("ל")))
                return;
        }
        if (r.iturit == kYes && !state.sw_locked_row) {
            if (!locked_sadot_key() && sw_allow_edit(fi))
                Iturit(QStringLiteral("FIND"));
            return;
        }
        // Only a document or a web page is opened; any other address (a
        // custom handler could start a program) is not.
        const QString name = vb::Trim(value);
        const bool otherAddress = desktop::isAddress(name) && !desktop::isWebAddress(name);
        const bool opened = !otherAddress && open_doc_file(value, QStringLiteral("no_iturit"));
        if (!opened && r.bdika == QStringLiteral("ד"))
            send_after_field(int16_t(fi + 1), value);
    });
}

void kelet::sadot_PictureClick(int16_t Index) {
    reported("sadot_PictureClick", [&] {
        VORIREV* main = VORIREV::loaded();
        auto* active = main ? qobject_cast<kelet*>(main->ActiveForm()) : nullptr;
        if (!active || vb::Trim(active->WindowCaptionFrom4gl) != vb::Trim(state.win_name))
            return;
        int16_t n = Index;
        idx_2_amuda_shura(n);
        locked_sade(Index);
        VlpTextBox* control = kelet_widgets::element(sadot, Index);
        if (control->AsIturit() && !control->isAutoComplete()) {
            dbl_click_event(control->Text());
        } else if (control->isAutoComplete()) {
            // The whole list, while the field has its template and fast find
            // is on.
            if (ListWs->isHidden() && !arr_sade[Index - 1].fast_find_sql.isEmpty() &&
                stationSettings().sw_find_with_ws)
                RiseFastFindOnSade(Index, QStringLiteral("%"), place::left(picClient) + place::left(control),
                                   place::top(picClient) + place::top(control), place::height(control),
                                   place::width(control));
            else
                ListWs->hide();
        }
    });
}

// --- Field services --------------------------------------------------------------------------

void kelet::setSadotPictureProperty(int16_t index, bool show) {
    reported("setSadotPictureProperty", [&] {
        VlpTextBox* control = kelet_widgets::element(sadot, index);
        control->setShowImage(show);
        if (control->ControlType() == kDateControl)
            return;
        control->setImgMousePointer(show ? kCustomPointer : 0);
        control->setImgMouseIcon(show ? FindPic->pixmap() : QPixmap());
    });
}

void kelet::sadot_init_gotfocus(int16_t index, bool status) {
    reported("sadot_init_gotfocus", [&] {
        VlpTextBox* control = kelet_widgets::element(sadot, index);
        control->setSelStart(0);
        if (status || !stationSettings().g_active_cell_type)
            control->setSelLength(int(control->Text().size()));
    });
}

void kelet::setFocusToSadotAfterUpdateFont(int16_t Index) {
    // A field that cannot take the focus stays without it.
    if (Index >= 0 && Index < sadot.size() && sadot[Index])
        sadot[Index]->setFocus();
}

void kelet::update_current_text_cell(const QString& value) {
    reported("update_current_text_cell", [&] {
        const QString& mode = state.sw_show;
        if (gridMode(mode))
            flex->setTextMatrix(flex->Row(), flex->Col(), value);
        else if (formMode(mode))
            kelet_widgets::element(sadot, paging.curr_col_sade)->setText(value);
    });
}

void kelet::update_w_row(QString& row) {
    reported("update_w_row", [&] {
        if (!row.isEmpty())
            return;
        const QString& mode = state.sw_show;
        if (gridMode(mode)) {
            if (flex->Row() == 0)
                focuse_fictive(1, flex->Col());
            row = QString::number(flex->Row());
        } else if (formMode(mode)) {
            row = QString::number(paging.curr_col_sade);
        }
    });
}

} // namespace veltra
