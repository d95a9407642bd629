// The handlers of the option pages: the field rules, the option groups that
// show or hide other controls, the dialogs and the connection test.

#include "menu.h"

#include "BrowseFolderModule.h"
#include "Module1.h"
#include "mCommon.h"
#include "option_group.h"

#include "common_dialog/common_dialog.h"
#include "folders/folders.h"
#include "message_box/message_box.h"
#include "object_factory/object_factory.h"
#include "remote_fetch/remote_fetch_client.h"
#include "vb/vb_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace veltra::station {
namespace {

// A colour as the file stores it (red + 256 green + 65536 blue).
QColor colour_of(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
// The inverse of colour_of: red 255, green 128, blue 0 give 255 + 256 * 128 = 33023, and
// colour_of(33023) gives the same three parts back.
int value_of(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

} // namespace

// Wires the controls once, before start_up sets their values. The on_click functions belong to the
// option groups; the rest are Qt connections that end with this window.
void menu::connect_handlers() {
    opt_db->on_click = [this](int p) { opt_db_Click(p); };
    opt_font_grid->on_click = [this](int p) { set_stretch_enabled(p); };
    opt_Distribution_Option->on_click = [this](int p) { opt_Distribution_Option_Click(p); };
    opt_MoveDocToWord->on_click = [this](int p) { opt_MoveDocToWord_Click(p); };

    const std::pair<QCheckBox*, const char*> tokens[] = {
        {FileUserNameflg, "[UserName]"}, {FileConcflg, "[Conc]"}, {FileHevraflg, "[Hevra]"},
        {Fileknisaflg, "[Knisa]"},       {FileDateflg, "[Date]"}, {FileHourflg, "[Time]"}};
    for (const auto& [box, token] : tokens) {
        // The init captures copy the pair's parts, since C++17 does not let a lambda capture a
        // structured binding by name. The token becomes a QString here, once.
        connect(box, &QCheckBox::toggled, this,
                [this, box = box, token = QString::fromLatin1(token)] { token_Click(box, token); });
    }
    connect(DynamicFileNameflg, &QCheckBox::toggled, this, [this] { DynamicFileNameflg_Click(); });

    const std::pair<QPushButton*, QLineEdit*> folders[] = {{cmd_brows_setup, txt_path_SetUp},
                                                           {cmd_brows_shayech, txt_path_Shayech},
                                                           {cmd_brows_zeta_fax, txt_path_zeta_fax},
                                                           {cmd_brows_help_files, txt_path_help_files},
                                                           {cmd_brows_save_files, txt_path_save_files}};
    // The folder buttons share one handler; the label for the dialog is looked up by button at the
    // time of the click.
    for (const auto& [button, box] : folders) {
        connect(button, &QPushButton::clicked, this,
                [this, button = button, box = box] { browse_Click(box, browse_labels_.value(button)); });
    }

    // eventFilter sees only the boxes registered here and in the loop below. A box given a new key
    // rule there must be added here too, or the rule never runs.
    for (QLineEdit* box : {txt_host, txt_port, txt_gateway, txt_my_email, txtMailSubject, txt_path_SetUp,
                           txt_path_Shayech, txtStandbyTime, txtNumberOfPages, txtShowFastFindAfter})
        box->installEventFilter(this);
    for (int row = 0; row < 6; ++row) {
        txtWait[row]->installEventFilter(this);
        txtBatchExe[row]->installEventFilter(this);
    }
    for (QLineEdit* box : {txt_host, txt_port, txt_path_SetUp})
        connect(box, &QLineEdit::textChanged, this, [this] { set_save_enabled(); });
    // textEdited fires for the user's typing but not for setText, so filling the box from code
    // keeps the stored password that did not decipher.
    connect(txtGatwayPwd, &QLineEdit::textEdited, this, [this] { undeciphered_pwd_.reset(); });

    // activated reports a user's choice, not a change made by code, so start_up sets the held
    // language and fonts itself.
    connect(cmbLanguage, qOverload<int>(&QComboBox::activated), this, [this] { cmbLanguage_Click(); });
    connect(cmbFontName, qOverload<int>(&QComboBox::activated), this,
            [this] { held_font_name = cmbFontName->currentText(); });
    connect(cmbFontSize, qOverload<int>(&QComboBox::activated), this,
            [this] { held_font_size = cmbFontSize->currentText(); });
    connect(cmd_color_nag, &QPushButton::clicked, this, [this] { cmd_color_Click(true); });
    connect(cmd_color_field, &QPushButton::clicked, this, [this] { cmd_color_Click(false); });
    connect(cmd_MenuBkrnd, &QPushButton::clicked, this, [this] { cmd_picture_Click(true); });
    connect(cmd_KltBkrnd, &QPushButton::clicked, this, [this] { cmd_picture_Click(false); });
    connect(DfltBkrnd, &QCheckBox::toggled, this, [this] { restore_default_Click(true); });
    connect(DfltKltBkrnd, &QCheckBox::toggled, this, [this] { restore_default_Click(false); });
    connect(FastFindFlg, &QCheckBox::toggled, this, [this] { FastFindFlg_Click(); });
    connect(FastFindChkConnect, &QPushButton::clicked, this, [this] { FastFindChkConnect_Click(); });
}

// Returning true swallows the event, and false lets the box handle it. Key presses are tried in
// order: moves between boxes, F8 on a program box, then the digit rules. Loss of focus is used to
// validate the program boxes.
bool menu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool down = key->key() == Qt::Key_Down;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool up = key->key() == Qt::Key_Up;
        // Each row reads: in this box, when this key was pressed, go to that box. Down or Enter
        // leads from txt_my_email to txtMailSubject, then txt_gateway, then txt_ServerPort.
        const struct {
            QLineEdit* from;
            bool move;
            QLineEdit* to;
        } moves[] = {{txt_host, down || enter, txt_port},         {txt_port, up, txt_host},
                     {txt_gateway, down || enter, txt_ServerPort}, {txt_my_email, down || enter, txtMailSubject},
                     {txtMailSubject, down || enter, txt_gateway}, {txt_path_SetUp, down, txt_path_Shayech},
                     {txt_path_Shayech, up, txt_path_SetUp}};
        for (const auto& m : moves) {
            if (watched == m.from && m.move) {
                m.to->setFocus();
                return true;
            }
        }
        for (int row = 0; row < 6; ++row) {
            if (watched == txtBatchExe[row] && key->key() == Qt::Key_F8) {
                txtBatchExe_choose(row);
                return true;
            }
        }
        // The character a key press types, for the digit boxes.
        const QString typed = key->text();
        // Control characters lie below 32, so a shortcut such as Ctrl+C, whose text is character
        // 3, is not treated as typing and still works in the digit boxes.
        const int code = typed.isEmpty() ? 0 : typed.at(0).unicode();
        // Keys that type no character (Delete, the arrows) are not filtered.
        const bool typing = (code >= 32 && code != 127) || key->key() == Qt::Key_Backspace;
        // Backspace is given as 8, the code digits_only_key keeps, whatever text the key event
        // carries.
        const int key_code = key->key() == Qt::Key_Backspace ? 8 : code;
        if (typing && (watched == txtStandbyTime || watched == txtNumberOfPages || watched == txtShowFastFindAfter))
            return digits_only_key(key_code, false) == 0;
        for (int row = 0; row < 6; ++row) {
            if (watched == txtWait[row] && typing) {
                // The minus is allowed here because "-1" is a value this box can hold;
                // txtBatchExe_Validate writes it.
                if (digits_only_key(key_code, true) == 0)
                    return true;
                // Zeros are stripped before the new key arrives: with "0" in the box, pressing 5
                // first empties it, and returning false then lets the box insert the 5, giving "5"
                // and not "05".
                QString text = vb::Trim(txtWait[row]->text());
                txtWait[row]->setText(strip_leading_zeros(text));
                return false;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Only a move to another control validates, not a window or list
        // that comes up over the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QMainWindow::eventFilter(watched, event);
        for (int row = 0; row < 6; ++row) {
            if (watched == txtBatchExe[row] && !txtBatchExe_Validate(row)) {
                // The focus is still moving while this event is handled, so it is taken back on
                // the next pass of the event loop. The box is also the timer's context, so nothing
                // runs if it is destroyed first.
                QTimer::singleShot(0, txtBatchExe[row], [box = txtBatchExe[row]] { box->setFocus(); });
                break;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Tab 8, the fast-find page, is hidden for the first choice and shown for the others.
void menu::opt_db_Click(int position) { SSTab1->setTabVisible(8, position != 0); }

// Position 0 enables both stretch buttons and position 1 disables them; any other position, such
// as -1 for no choice, leaves them alone.
void menu::set_stretch_enabled(int position) {
    if (position == 0 || position == 1) {
        opt_stretch->button(0)->setEnabled(position == 0);
        opt_stretch->button(1)->setEnabled(position == 0);
    }
}

// The standby time and page count matter only to the second choice, so they are hidden otherwise;
// their texts are kept.
void menu::opt_Distribution_Option_Click(int position) {
    const bool pauses = position == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{txtStandbyTime, txtNumberOfPages, lblStandbyTime,
                                                      lblNumberOfPages})
        w->setVisible(pauses);
}

// Asks for confirmation only when the user turns the option on. While sw_loading_options is set, a
// stored 1 is accepted without the question.
void menu::opt_MoveDocToWord_Click(int position) {
    if (position != 1 || sw_loading_options)
        return;
    const int answer = msgbox::show(
        this, QString::fromUtf8("לתשומת לבך.\nבמחשבים מסוימים יתכנו תקלות בהעברת הדוח לוורד , האם בכל זאת להמשיך ?"),
        msgbox::YesNo | msgbox::Question | msgbox::MsgBoxRtlReading, QString::fromUtf8("אפשרות העברת דוח לקובץ וורד"));
    if (answer == msgbox::No) {
        // Both the button and the held value go back to 0, since setting one alone would leave the
        // screen and the kept value apart.
        opt_MoveDocToWord->button(0)->setChecked(true);
        opt_MoveDocToWord->held = 0;
    }
}

// Tokens follow the order of ticking: UserName and then Date give "[UserName][Date]", and
// unticking UserName leaves "[Date]". Removal takes out every occurrence of the token.
void menu::token_Click(QCheckBox* box, const QString& token) {
    if (box->isChecked())
        txtFileName->setText(txtFileName->text() + token);
    else
        txtFileName->setText(QString(txtFileName->text()).remove(token));
}

// Switches between a name built from tokens and one typed by hand. Either way the name starts
// empty, and the palettes are changed to match what is enabled. start_up also calls this to set
// the first state.
void menu::DynamicFileNameflg_Click() {
    const QList<QCheckBox*> tokens{FileUserNameflg, FileConcflg, FileHevraflg, Fileknisaflg, FileDateflg, FileHourflg};
    const QPalette system = QApplication::palette();
    QPalette name = txtFileName->palette();
    if (DynamicFileNameflg->isChecked()) {
        dynamicfilenamefrm->setEnabled(true);
        txtFileName->clear();
        txtFileName->setEnabled(false);
        for (QCheckBox* b : tokens) {
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, system.color(QPalette::ButtonText));
            b->setPalette(p);
        }
        name.setColor(QPalette::Base, system.color(QPalette::Button));
    } else {
        // Each box that was ticked runs token_Click here and edits the name, so the name is
        // cleared after this loop.
        for (QCheckBox* b : tokens)
            b->setChecked(false);
        txtFileName->clear();
        dynamicfilenamefrm->setEnabled(false);
        txtFileName->setEnabled(true);
        for (QCheckBox* b : tokens) {
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, system.color(QPalette::Dark));
            b->setPalette(p);
        }
        name.setColor(QPalette::Base, system.color(QPalette::Base));
    }
    txtFileName->setPalette(name);
}

// Updates the held language and shows the font controls for English only. With no entry chosen
// (index -1) nothing changes.
void menu::cmbLanguage_Click() {
    if (cmbLanguage->currentIndex() == 0) {
        held_language = QStringLiteral("hebrew");
        set_font_controls_visible(false);
    } else if (cmbLanguage->currentIndex() == 1) {
        held_language = QStringLiteral("english");
        set_font_controls_visible(true);
    }
}

void menu::set_prop_lbl_example(int colour) {
    // Uses the locale's decimal sign, so the sample reads "-12.3" or "-12,3".
    lbl_example->setText(QStringLiteral("-12") + QLocale().decimalPoint() + QStringLiteral("3"));
    QPalette p = lbl_example->palette();
    p.setColor(QPalette::WindowText, colour_of(colour));
    lbl_example->setPalette(p);
    // The dialog in cmd_color_Click starts from this value, so the next choice begins at the
    // colour on screen.
    display_negative_numbers = colour;
}

void menu::set_prop_lbl_color_field(int colour) {
    lbl_color->setText(QStringLiteral("example"));
    QPalette p = lbl_color->palette();
    p.setColor(QPalette::Window, colour_of(colour));
    lbl_color->setPalette(p);
    active_field_background_color = colour;
}

// Serves both colour buttons: true edits the text colour of negative numbers, false the background
// of the active field. Storing is left to the two setters.
void menu::cmd_color_Click(bool negative) {
    commondialog::Request request;
    request.kind = commondialog::Kind::Color;
    request.flags = commondialog::kColorRgbInit;
    request.color = colour_of(negative ? display_negative_numbers : active_field_background_color);
    const commondialog::Answer answer = commondialog::ask(this, request);
    // A cancelled dialog keeps the colour.
    if (!answer.accepted || !answer.color.isValid())
        return;
    if (negative)
        set_prop_lbl_example(value_of(answer.color));
    else
        set_prop_lbl_color_field(value_of(answer.color));
}

void menu::cmd_picture_Click(bool menu_picture) {
    const QString file = show_file_dialog(
        this, false, QStringLiteral("Open Picture File"),
        QStringLiteral("Picture Files|*.jpg;*.jpeg;*.gif;*.bmp;*.wmp;*.rle;*.cur;*.ico;*.emf|All Files [*.*]|*.*"),
        QString(), QString(), QString());
    if (file.isEmpty())
        return;
    // load_picture gives an empty path for a picture it cannot load, so the held path never names
    // one that failed. Unticking the default box afterwards runs restore_default_Click, which
    // returns at once and keeps the new path.
    QLabel* preview = menu_picture ? MenuBkrnd : KltBkrnd;
    (menu_picture ? menu_bkrnd_path : klt_bkrnd_path) = load_picture(preview, file);
    (menu_picture ? DfltBkrnd : DfltKltBkrnd)->setChecked(false);
}

// Acts only when the box is ticked. Unticking must do nothing, because cmd_picture_Click unticks
// it right after storing a path.
void menu::restore_default_Click(bool menu_picture) {
    if (!(menu_picture ? DfltBkrnd : DfltKltBkrnd)->isChecked())
        return;
    (menu_picture ? menu_bkrnd_path : klt_bkrnd_path).clear();
    (menu_picture ? MenuBkrnd : KltBkrnd)->clear();
}

// An empty address is filled from the host when the feature is on; an address already there is
// never replaced.
void menu::FastFindFlg_Click() {
    const bool on = FastFindFlg->isChecked();
    FastFindWsUrl->setEnabled(on);
    FastFindBy->setEnabled(on);
    FastFindChkConnect->setEnabled(on);
    if (on && FastFindWsUrl->text().isEmpty() && !vb::Trim(txt_host->text()).isEmpty())
        FastFindWsUrl->setText(default_ws_url(txt_host->text()));
}

// A client that cannot be created is turned into a VbError, so that failure and one raised by the
// call reach the user through the same message. The unique_ptr frees the client on both paths.
void menu::FastFindChkConnect_Click() {
    try {
        std::unique_ptr<RemoteFetchClient> ws_client(
            ObjectFactory::createAs<RemoteFetchClient>(QStringLiteral("RemoteFetch.RemoteFetch")));
        if (!ws_client)
            throw vb::VbError(vb::CannotCreateObject);
        ws_client->SetUrl(FastFindWsUrl->text());
        const QString answer = ws_client->TestWsConnect();
        msgbox::show(this, answer, msgbox::Information, windowTitle());
    } catch (const vb::VbError& e) {
        msgbox::show(this,
                     QStringLiteral("Error Conecting to Web Service ") + QString::number(e.number()) +
                         QLatin1Char(' ') + e.description(),
                     msgbox::Critical, windowTitle());
    }
}

// The box's present text is passed to the folder dialog, and whatever comes back replaces it.
void menu::browse_Click(QLineEdit* box, const QString& label) {
    g_browse_title = label;
    box->setText(browse_for_folder(this, g_browse_title, box->text()));
}

void menu::txtBatchExe_choose(int row) {
    const QString file =
        show_file_dialog(this, false, QString(),
                         QStringLiteral("Program Files|*.bat;*.exe|BatchFiles|*.bat|Executable files|*.exe|") +
                             commondialog::allFilesFilter(),
                         QString(), QString(), get_settings_folder());
    // A cancelled dialog returns an empty path and the row keeps its program.
    if (!vb::Trim(file).isEmpty())
        txtBatchExe[row]->setText(file);
}

// Returning false makes eventFilter bring the focus back to the box. An empty box is valid, so a
// row can be left unused.
bool menu::txtBatchExe_Validate(int row) {
    const QString text = vb::Trim(txtBatchExe[row]->text());
    // This exact word, in capitals, stands in place of a program: the row's wait becomes "-1" and
    // no file is looked for.
    if (text == QLatin1String("READ_ONLY_INI_FILE")) {
        txtWait[row]->setText(QStringLiteral("-1"));
        return true;
    }
    if (text.isEmpty())
        return true;
    // Here a program need not end in ".exe" or ".bat": any existing
    // executable file is one.
    const QFileInfo program(folders::toNativePath(text));
    // The ending is tested before existence so that the message fits the case: "run.BAT" that does
    // not exist is reported as a missing file, while "notes.txt" that is not executable gets the
    // message about the ending.
    if (ends_with_text(text, QStringLiteral(".exe")) || ends_with_text(text, QStringLiteral(".bat")) ||
        (program.isFile() && program.isExecutable())) {
        if (file_exists(text))
            return true;
        msgbox::show(this, QString::fromUtf8("קובץ לא קיים"), msgbox::OkOnly | msgbox::RightToLeft, windowTitle());
        return false;
    }
    msgbox::show(this, QString::fromUtf8("שם תוכנית חייב להסתיים ב BAT או EXE "), msgbox::OkOnly | msgbox::RightToLeft,
                 windowTitle());
    return false;
}

} // namespace veltra::station
