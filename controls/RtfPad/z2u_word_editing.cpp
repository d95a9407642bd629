// The editing side of the control: the tool bar dispatcher and formatting
// commands, the font boxes, the mirroring of the selection's format, the
// clipboard and edit commands with their enabling, picture and file
// insertion, and the source view with its pop-up Edit menu.

#include "z2u_word.h"

#include "richtext/rich_text_box.h"
#include "rtfpad_error.h"
#include "rtfpad_pictures.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace veltra {

using rtfpad::procedureText;
using rtfpad::trapped;

namespace {

// Carries out the commands that the tool bar, menus and font boxes send, and keeps those controls
// in step with the selection. Formatting goes straight to the document box, while cut, copy,
// paste, delete and select all act on the part that activePart or activeBox names. Selection
// changes flow the other way: rtfText_SelChange copies the format to buttons, size box and colour
// dialog, refreshes the source view if it is on, and updates which edit commands are enabled. The
// handlers run in trapped blocks, and helpers without one, such as switchFormat, rely on their
// caller's.
const QString kPictureFilter = QStringLiteral(
    "Bitmap Files(*.bmp)|*.BMP| JPEG(*.JPG,*.JPEG,*.JPE,*.JFIF)|*.JPG;*.JPEG;*.JPE;*.JFIF|GIF(*.GIF)|*.GIF|"
    "TIFF(*.TIF,*.TIFF)|*.TIF;*.TIFF|PNG(*.PNG)|*.PNG|ICO(*.ICO)|*.ICO|ALL files|*.*");

// A size as the size box shows it: "9.75", "12".
QString sizeText(double points) { return QString::number(double(float(points)), 'g', 7); }

} // namespace

// Matches the key given by buildToolbar. Most commands it calls trap their own errors, so the
// block here mainly covers the formatting helpers.
void Z2U_word::tbToolBar_ButtonClick(const QString& key) {
    trapped(this, procedureText("tbToolBar_ButtonClick"), [&] {
        if (key == u"New")
            LoadNewDoc();
        else if (key == u"Open")
            mnuFileOpen_Click();
        else if (key == u"Save")
            mnuFileSaveAs_Click(); // the button always asks for a name
        else if (key == u"SaveRtf")
            emit SaveRtf();
        else if (key == u"Iturit")
            emit Iturit();
        else if (key == u"Print")
            mnuFilePrint_Click();
        else if (key == u"Cut")
            mnuEditCut_Click();
        else if (key == u"Copy")
            mnuEditCopy_Click();
        else if (key == u"Paste")
            mnuEditPaste_Click();
        else if (key == u"FontSizeIncrease")
            stepFontSize(1);
        else if (key == u"FontSizeDecrease")
            stepFontSize(-1);
        else if (key == u"Bold" || key == u"Italic" || key == u"Underline")
            switchFormat(key);
        else if (key == u"Align Left" || key == u"Center" || key == u"Align Right") {
            // The alignment numbers are 0 for left, 1 for right and 2 for centre, which is not the
            // order of the buttons.
            rtfText_->setSelAlignment(key == u"Align Left" ? 0 : key == u"Center" ? 2 : 1);
            // The clicked button has already flipped itself. Without this, clicking Center on
            // centred text could leave the button unchecked although the alignment has not
            // changed.
            mirrorAlignment();
        } else if (key == u"Color")
            chooseColor();
        else if (key == u"Undo")
            Undo();
        else if (key == u"Redo")
            Redo();
        else if (key == u"Picture")
            add_file(QStringLiteral("picture"));
        else if (key == u"AttachFile")
            add_file(QStringLiteral("file"));
        // any other key: nothing
    });
}

// Expects Bold, Italic or Underline; any other key would end in the underline branch. Each branch
// sets the opposite of the current state and reads it back for the button.
void Z2U_word::switchFormat(const QString& key) {
    // A mixed selection has no single state; it is switched on for all of it.
    bool now = false;
    if (key == u"Bold") {
        // A fully bold selection reads true and is switched off. A mixed one has no value, counts
        // as false and becomes bold throughout.
        rtfText_->setSelBold(!rtfText_->selBold().value_or(false));
        now = rtfText_->selBold().value_or(false);
    } else if (key == u"Italic") {
        rtfText_->setSelItalic(!rtfText_->selItalic().value_or(false));
        now = rtfText_->selItalic().value_or(false);
    } else {
        rtfText_->setSelUnderline(!rtfText_->selUnderline().value_or(false));
        now = rtfText_->selUnderline().value_or(false);
    }
    buttons_.value(key)->setChecked(now);
}

void Z2U_word::stepFontSize(double points) {
    rtfText_->stepSelFontSize(points);
    // After the step the selection may still hold several sizes. There is then no single value,
    // and the size box keeps its text.
    if (const std::optional<double> size = rtfText_->selFontSize())
        combo_font_size_->setCurrentText(sizeText(*size));
}

// dlg_.Color works both ways: rtfText_SelChange stores the selection's colour in it beforehand,
// and the chosen colour is read from it afterwards.
void Z2U_word::chooseColor() {
    dlg_.Flags = rtfpad::CommonDialog::kColorRgbInit;
    // A cancelled dialog leaves the text as it was.
    if (dlg_.ShowColor())
        rtfText_->setSelColor(dlg_.Color);
}

void Z2U_word::set_font_default() {
    trapped(this, QStringLiteral(" Ocx_formula_editor --- set_font_default"), [&] {
        // Cleared first so that a second init_word does not list the families twice.
        combo_font_name_->clear();
        combo_font_name_->addItems(QFontDatabase::families());
        combo_font_name_->setCurrentText(rtfText_->baseFontName());
        combo_font_size_->setCurrentText(QStringLiteral("9.75"));
        // The size is read back from the box, so the text shown and the document's base size come
        // from one value, 9.75.
        rtfText_->setBaseFontSize(vb::Val(combo_font_size_->currentText()));
    });
}

void Z2U_word::combo_font_name_Click() {
    trapped(this, procedureText("combo_font_name_Click"), [&] {
        rtfText_->setSelFontName(combo_font_name_->currentText());
        // Hands the focus back to the document so that typing can go on there, but only if the box
        // can be seen.
        if (rtfText_->isVisible())
            rtfText_->setFocus();
    });
}

void Z2U_word::combo_font_size_Click() {
    trapped(this, procedureText("combo_font_size_Click"), [&] {
        const QString text = combo_font_size_->currentText();
        // Val alone would not notice bad input: it reads "12abc" as 12 and "abc" as 0. The check
        // must come first to keep such a size from the text.
        if (!vb::IsNumeric(text))
            throw vb::VbError(vb::TypeMismatch);
        rtfText_->setSelFontSize(vb::Val(text));
        if (rtfText_->isVisible())
            rtfText_->setFocus();
    });
}

// Refreshes the font name on a click, while the size is refreshed by rtfText_SelChange. A
// selection with several fonts leaves the name as it is.
void Z2U_word::rtfText_Click() {
    trapped(this, procedureText("rtfText_Click"), [&] {
        if (const std::optional<QString> name = rtfText_->selFontName())
            combo_font_name_->setCurrentText(*name);
    });
}

// An empty optional equals none of the numbers, so paragraphs of different alignments leave all
// three buttons unchecked.
void Z2U_word::mirrorAlignment() {
    const std::optional<int> a = rtfText_->selAlignment();
    buttons_.value("Align Left")->setChecked(a == 0);
    buttons_.value("Center")->setChecked(a == 2);
    buttons_.value("Align Right")->setChecked(a == 1);
}

// setChecked does not send triggered, so mirroring the format here cannot set off the format
// commands again.
void Z2U_word::rtfText_SelChange() {
    trapped(this, procedureText("rtfText_SelChange"), [&] {
        buttons_.value("Bold")->setChecked(rtfText_->selBold().value_or(false));
        buttons_.value("Italic")->setChecked(rtfText_->selItalic().value_or(false));
        buttons_.value("Underline")->setChecked(rtfText_->selUnderline().value_or(false));
        mirrorAlignment();
        if (const std::optional<QColor> color = rtfText_->selColor())
            dlg_.Color = *color;
        if (const std::optional<double> size = rtfText_->selFontSize())
            combo_font_size_->setCurrentText(sizeText(*size));
        // The source box shows the document's RTF. It is brought up to date
        // whenever it can be seen (switching the view on fills it too), so a
        // hidden source box costs a large document nothing per keystroke.
        if (t_sw_ViewCode)
            rtfCode_->setText(rtfText_->textRtf());
        // Comes after the source box is refilled. Should that refill report a selection change of
        // its own, the document's selection still has the last word on the edit commands.
        if (sw_undo_tracking_)
            enable_edit_files(rtfText_->selLength());
    });
}

// Shared by both text boxes, each passing its own selection length. Cut, copy and delete need a
// selection, and the names used must match those given in buildToolbar and buildMenus.
void Z2U_word::enable_edit_files(int selectionLength) {
    trapped(this, procedureText("enable_edit_files"), [&] {
        const bool selected = selectionLength != 0;
        buttons_.value("Cut")->setEnabled(selected);
        buttons_.value("Copy")->setEnabled(selected);
        menuItems_.value("mnuEditCut")->setEnabled(selected);
        menuItems_.value("mnuEditCopy")->setEnabled(selected);
        // Looks for text only, as mnuEditPaste_Click does, so a clipboard holding just an image
        // leaves paste disabled.
        const bool clip = !QGuiApplication::clipboard()->text().isEmpty();
        buttons_.value("Paste")->setEnabled(clip);
        menuItems_.value("mnuEditPaste")->setEnabled(clip);
        menuItems_.value("mnuEditDelete")->setEnabled(selected);
        menuItems_.value("mnuEditSelectAll")->setEnabled(rtfText_->textLength() > 0);
    });
}

void Z2U_word::mnuEditCut_Click() {
    trapped(this, procedureText("mnuEditCut_Click"), [&] {
        richtext::RichTextBox* box = activeBox();
        // Copies before the next line removes the selection; the other order would lose it. The
        // RTF source goes in as plain text, which is the form that paste reads back.
        QGuiApplication::clipboard()->setText(box->selRtf());
        box->setSelText(QString());
    });
}

void Z2U_word::mnuEditCopy_Click() {
    trapped(this, procedureText("mnuEditCopy_Click"), [&] {
        // If a font box is active, activeBox throws before the clipboard is touched, so its old
        // content remains.
        QGuiApplication::clipboard()->setText(activeBox()->selRtf());
    });
}

void Z2U_word::mnuEditPaste_Click() {
    trapped(this, procedureText("mnuEditPaste_Click"), [&] {
        richtext::RichTextBox* box = activeBox();
        box->setSelRtf(QGuiApplication::clipboard()->text());
    });
}

void Z2U_word::mnuEditDelete_Click() {
    trapped(this, procedureText("mnuEditDelete_Click"), [&] {
        QWidget* part = activePart();
        if (auto* box = qobject_cast<QComboBox*>(part)) {
            // Without a selection, del() would remove the character after the cursor, so the
            // command does nothing in that case.
            if (box->lineEdit()->hasSelectedText())
                box->lineEdit()->del();
            return;
        }
        activeBox()->setSelText(QString());
    });
}

void Z2U_word::mnuEditSelectAll_Click() {
    trapped(this, procedureText("mnuEditSelectAll_Click"), [&] {
        QWidget* part = activePart();
        // Font boxes are handled before activeBox is called, because it raises an error for them.
        if (auto* box = qobject_cast<QComboBox*>(part)) {
            box->lineEdit()->selectAll();
            return;
        }
        richtext::RichTextBox* box = activeBox();
        box->select(0, box->textLength());
    });
}

// The kind only chooses the dialog's filter. A readable picture picked through "file" is therefore
// still inserted as a picture.
void Z2U_word::add_file(const QString& kind) {
    trapped(this, procedureText("add_file"), [&] {
        const QString path = dlg_.chooseFile(rtfpad::CommonDialog::Kind::Open, QStringLiteral("Open"),
                                             kind == u"picture" ? kPictureFilter : rtfpad::CommonDialog::allFilesFilter());
        if (path.isEmpty())
            return;
        QFile file(path);
        // Opened only to find out whether the file can be read; a failure raises the error before
        // the document is changed.
        if (!file.open(QIODevice::ReadOnly) || file.size() < 0)
            throw vb::VbError(75, QStringLiteral("Path/File access error"));
        file.close();
        // A picture Qt can read is shown as itself; any other file as a page
        // with its name.
        QImageReader reader(path);
        QImage image = reader.canRead() ? reader.read() : QImage();
        // Also covers a file that looked like a picture but failed to decode, since read() then
        // returns a null image.
        if (image.isNull())
            image = rtfpad::embeddedFilePicture(path);
        rtfText_->insertPicture(image);
        rtfText_->viewport()->update();
    });
}

void Z2U_word::mnuViewCode_Click() {
    trapped(this, procedureText("mnuViewCode_Click"), [&] {
        if (!t_sw_ViewCode) {
            // From now on rtfText_SelChange keeps the source box current. While the flag is off
            // the box goes stale, so it is filled again each time it opens.
            t_sw_ViewCode = true;
            rtfCode_->raise();
            rtfCode_->setText(rtfText_->textRtf());
            const QRect doc = partTwips(rtfText_);
            QRect code = partTwips(rtfCode_);
            // Takes the document's left and width and half its height, but keeps its own top. A
            // document of 11520 by 6195 gives a source box of 11520 by 3097.
            code = QRect(doc.left(), code.top(), doc.width(), doc.height() / 2);
            place(rtfCode_, code);
            rtfCode_->show();
        } else {
            t_sw_ViewCode = false;
            rtfCode_->hide();
        }
    });
}

void Z2U_word::rtfCode_MouseDown(int button) {
    trapped(this, procedureText("rtfCode_MouseDown"), [&] {
        if (button == 2)
            mnuEdit_->popup(QCursor::pos());
    });
}

// Lets the source box's own selection decide about cut, copy and delete, without waiting for undo
// tracking to be on.
void Z2U_word::rtfCode_SelChange() {
    trapped(this, procedureText("rtfCode_SelChange"), [&] { enable_edit_files(rtfCode_->selLength()); });
}

} // namespace veltra
