// The control as a whole: its parts and their places, the properties that
// pass through to the document box, initialisation, layout and the content
// kind.

#include "z2u_word.h"

#include "geometry/twips.h"
#include "richtext/rich_text_box.h"
#include "rtfpad_error.h"
#include "rtfpad_pictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

namespace veltra {

using rtfpad::procedureText;
using rtfpad::trapped;

namespace {

// Builds the word processor's widgets and wires their signals to handlers, then serves the host
// through thin members that forward to the document box. The button table drives buildToolbar,
// whose keys travel to tbToolBar_ButtonClick and also index buttons_, where other methods look
// actions up. Each place a part is given goes through place(), which keeps the twips beside the
// pixel geometry, so later layout starts from partTwips_. Edit commands find their target through
// activePart and activeBox, which lean on the last part seen to take the focus. The host is
// expected to call init_word once the control exists, since that fills the font boxes and turns
// undo tracking on.
struct ButtonDef {
    const char* key;
    const char* tip;
    const char* picture;
    bool shows_state;
};

// The tool bar, in its order.
const ButtonDef kButtons[] = {
    {"New", "חדש", "New", false},
    {"Open", "טעינת קובץ", "Open", false},
    {"Save", "שמירה לקובץ", "Save", false},
    {"SaveRtf", "Rtf שמירה כ ", "SaveRtf", false},
    {"Iturit", "איתורית", "Iturit", false},
    {"Print", "הדפסה", "Print", false},
    {"Cut", "גזור", "Cut", false},
    {"Copy", "העתק", "Copy", false},
    {"Paste", "הדבק", "Paste", false},
    {"FontSizeIncrease", "הגדל גופן", "FontIncrease", false},
    {"FontSizeDecrease", "הקטן גופן", "FontDecrease", false},
    {"Bold", "מודגש", "Bold", true},
    {"Italic", "נטוי", "Italic", true},
    {"Underline", "קו תחתי", "Underline", true},
    {"Align Left", "יישור לשמאל", "Align Left", true},
    {"Center", "יישור למרכז", "Center", true},
    {"Align Right", "יישור לימין", "Align Right", true},
    {"Color", "צבע גופן", "Color", false},
    {"Undo", "בטל", "Undo", false},
    {"Redo", "חזור", "Redo", false},
    {"Picture", "צרף תמונה", "Picture", false},
    {"AttachFile", "צרף מסמך", "Attach", false},
};

// Design places, in twips, inside a control of 12000 by 6930.
constexpr QRect kToolbar(0, 0, 12000, 420);
// Relative to the tool bar, not to the control, because both font boxes are children of the tool
// bar. Hiding the bar therefore hides them too.
constexpr QRect kFontName(8040, 0, 2055, 315);
constexpr QRect kFontSize(10200, 0, 855, 315);
constexpr QRect kDocument(0, 480, 11520, 6195);
// Overlaps the lower part of the document, which spans 480 to 6675 while this starts at 3585. That
// is why the source box must be raised when it is shown.
constexpr QRect kSource(0, 3585, 11535, 3255);

// Only the offered sizes. The box is editable, so it can also show a size that is not listed, such
// as the 9.75 that set_font_default puts there.
const QStringList kFontSizes = {"8", "9", "10", "11", "12", "14", "16", "18",
                                "20", "22", "24", "26", "28", "36", "48", "72"};

// Turns a host value into a number, or raises a type mismatch for an empty variant or for text
// that is no number. It throws, so call it inside a trapped block.
double number(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw vb::VbError(vb::TypeMismatch);
    return d;
}

} // namespace

// The tool bar has to be created before the two font boxes, since they take it as their parent.
// All the widgets are owned through Qt's parent tree and need no delete.
Z2U_word::Z2U_word(QWidget* parent)
    : QWidget(parent),
      rtfText_(new richtext::RichTextBox(this)),
      rtfCode_(new richtext::RichTextBox(this)),
      tbToolBar_(new QToolBar(this)),
      combo_font_name_(new QComboBox(tbToolBar_)),
      combo_font_size_(new QComboBox(tbToolBar_)),
      mnuFile_(new QMenu(QString::fromUtf8("&קובץ"), this)),
      mnuEdit_(new QMenu(QString::fromUtf8("עריכה"), this)),
      mnuView_(new QMenu(QString::fromUtf8("תצוגה"), this)),
      dlg_(this) {
    resize(twips::toPixels(12000), twips::toPixels(6930));
    rtfText_->setObjectName("rtfText");
    rtfCode_->setObjectName("rtfCode");
    combo_font_name_->setObjectName("combo_font_name");
    combo_font_size_->setObjectName("combo_font_size");
    for (QComboBox* box : {combo_font_name_, combo_font_size_}) {
        // Being editable is what gives the boxes a line edit. Without it, lineEdit() is null and
        // the filters installed below, as well as the delete and select-all commands, would fail.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    combo_font_size_->addItems(kFontSizes);
    // Filling an empty box makes its first item current, so the index is cleared to keep "8" from
    // showing as if it were the document's size.
    combo_font_size_->setCurrentIndex(-1);

    buildToolbar();
    buildMenus();
    // Each part needs an entry in partTwips_ before the first resize event, because resizeEvent
    // reads the tool bar's height from there.
    place(tbToolBar_, kToolbar);
    place(combo_font_name_, kFontName);
    place(combo_font_size_, kFontSize);
    place(rtfText_, kDocument);
    place(rtfCode_, kSource);
    rtfCode_->hide();

    connect(rtfText_, &richtext::RichTextBox::contentChanged, this, [this] { rtfText_Change(); });
    connect(rtfText_, &richtext::RichTextBox::selChange, this, [this] { rtfText_SelChange(); });
    connect(rtfText_, &richtext::RichTextBox::clicked, this, [this] { rtfText_Click(); });
    connect(rtfText_, &richtext::RichTextBox::keyDown, this, &Z2U_word::KeyDown);
    connect(rtfText_, &richtext::RichTextBox::keyPress, this, &Z2U_word::KeyPress);
    connect(rtfCode_, &richtext::RichTextBox::mouseDown, this, [this](int button, int, int, int) {
        rtfCode_MouseDown(button);
    });
    connect(rtfCode_, &richtext::RichTextBox::selChange, this, [this] { rtfCode_SelChange(); });
    // The activated signal comes from a user's choice and not from setCurrentText. The selection
    // handlers can therefore update the boxes without formatting the text in return.
    connect(combo_font_name_, &QComboBox::activated, this, [this] { combo_font_name_Click(); });
    connect(combo_font_size_, &QComboBox::activated, this, [this] { combo_font_size_Click(); });

    // The filter lets eventFilter record which part had the focus last, for commands that run
    // after the focus has moved elsewhere.
    for (QWidget* part : {static_cast<QWidget*>(rtfText_), static_cast<QWidget*>(rtfCode_),
                          static_cast<QWidget*>(combo_font_name_), static_cast<QWidget*>(combo_font_size_)})
        part->installEventFilter(this);
    combo_font_name_->lineEdit()->installEventFilter(this);
    combo_font_size_->lineEdit()->installEventFilter(this);
}

// Defined here because QPrinter is only forward declared in the header, and the unique_ptr needs
// the full type to delete it.
Z2U_word::~Z2U_word() = default;

// Makes one action per table row. The key serves as object name, as index in buttons_ and as the
// argument of tbToolBar_ButtonClick, so a changed key must be changed in all the places that look
// it up; value() gives a null pointer for an unknown key.
void Z2U_word::buildToolbar() {
    tbToolBar_->setObjectName("tbToolBar");
    tbToolBar_->setMovable(false);
    tbToolBar_->setFloatable(false);
    tbToolBar_->setIconSize(QSize(16, 16));
    for (const ButtonDef& def : kButtons) {
        const QString key = QString::fromUtf8(def.key);
        QAction* a = tbToolBar_->addAction(rtfpad::toolbarPicture(QString::fromUtf8(def.picture)), QString());
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(def.tip));
        // A checkable action flips its own state before triggered is sent, so the handlers for
        // these keys set the check mark again from the selection.
        a->setCheckable(def.shows_state);
        if (QWidget* w = tbToolBar_->widgetForAction(a))
            w->setFixedSize(23, 24);
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        buttons_.insert(key, a);
    }
    // There is no history yet. sw_undo() reports the enabled state of this Undo button, so the
    // button is more than decoration.
    buttons_.value("Undo")->setEnabled(false);
    buttons_.value("Redo")->setEnabled(false);
}

void Z2U_word::buildMenus() {
    // Creates an item, files it under its object name for menuItem() and enable_edit_files, and
    // hands the action back so that the caller can adjust it, as is done for undo and redo.
    auto item = [this](QMenu* menu, const char* name, const char* caption, auto&& command) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromUtf8(name));
        menuItems_.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, command);
        return a;
    };
    auto nothing = [] {};

    item(mnuFile_, "mnuFileNew", "&חדש", [this] { mnuFileNew_Click(); });
    item(mnuFile_, "mnuFileOpen", "&פתח", [this] { mnuFileOpen_Click(); });
    item(mnuFile_, "mnuFileClose", "&סגור", [this] { mnuFileClose_Click(); });
    mnuFile_->addSeparator();
    item(mnuFile_, "mnuFileSave", "&שמירה", [this] { mnuFileSave_Click(); });
    item(mnuFile_, "mnuFileSaveAs", "שמירה &בשם", [this] { mnuFileSaveAs_Click(); });
    item(mnuFile_, "mnuFileSaveAll", "שמור &הכל", nothing);
    mnuFile_->addSeparator();
    item(mnuFile_, "mnuFileProperties", "&מאפיינים", nothing);
    mnuFile_->addSeparator();
    item(mnuFile_, "mnuFilePageSetup", "מאפייני ה&דפסה", [this] { mnuFilePageSetup_Click(); });
    item(mnuFile_, "mnuFilePrintPreview", "ה&צג לפני", nothing);
    item(mnuFile_, "mnuFilePrint", "הד&פסה", [this] { mnuFilePrint_Click(); });
    mnuFile_->addSeparator();
    item(mnuFile_, "mnuFileExit", "יציאה", [this] { mnuFileExit_Click(); });

    item(mnuEdit_, "mnuEditUndo", "בטל", [this] { mnuEditUndo_Click(); })->setEnabled(false);
    item(mnuEdit_, "mnuEditRedo", "חזור על", [this] { mnuEditRedo_Click(); })->setEnabled(false);
    mnuEdit_->addSeparator();
    item(mnuEdit_, "mnuEditCut", "גזור", [this] { mnuEditCut_Click(); });
    item(mnuEdit_, "mnuEditCopy", "העתק", [this] { mnuEditCopy_Click(); });
    item(mnuEdit_, "mnuEditPaste", "הדבק", [this] { mnuEditPaste_Click(); });
    item(mnuEdit_, "mnuEditDelete", "מחק", [this] { mnuEditDelete_Click(); });
    mnuEdit_->addSeparator();
    item(mnuEdit_, "mnuEditSelectAll", "בחר הכל", [this] { mnuEditSelectAll_Click(); });

    item(mnuView_, "mnuViewToolbar", "סרגל כלים", nothing);
    item(mnuView_, "mnuViewRefresh", "רענן", nothing);
    item(mnuView_, "mnuViewCode", "קוד", [this] { mnuViewCode_Click(); });
}

// Records the place in twips first, then sets the pixels. Keeping the twips avoids piling up
// rounding errors over repeated layouts. A negative size stays in the record, but the widget
// itself gets at least 0.
void Z2U_word::place(QWidget* part, const QRect& r) {
    partTwips_.insert(part, r);
    part->setGeometry(twips::toPixels(r.x()), twips::toPixels(r.y()), std::max(0, twips::toPixels(r.width())),
                      std::max(0, twips::toPixels(r.height())));
}

// Asks whether the bar was explicitly hidden, not whether it is on screen. The answer is thus
// right even while the whole control has not been shown yet, when isVisible would say false.
bool Z2U_word::toolbarShown() const { return !tbToolBar_->isHidden(); }

void Z2U_word::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tool bar is aligned to the top: it spans the control's width.
    QRect r = partTwips_.value(tbToolBar_);
    // Only the width follows the control; the recorded height is kept, and ocx_resize uses it as
    // the document's top.
    r.setWidth(twips::fromPixels(width()));
    place(tbToolBar_, r);
}

// Only watches focus changes. The event is passed on to the base class and is never swallowed
// here.
bool Z2U_word::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (QWidget* part : {static_cast<QWidget*>(rtfText_), static_cast<QWidget*>(rtfCode_),
                              static_cast<QWidget*>(combo_font_name_), static_cast<QWidget*>(combo_font_size_)}) {
            // A line edit inside a font box counts as the box itself, so lastActivePart_ holds one
            // of the four parts.
            if (watched == part || (watched->parent() == part && qobject_cast<QLineEdit*>(watched)))
                lastActivePart_ = part;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Climbs from the focused widget through its parents until it meets one of the four parts. If the
// focus is elsewhere, the last active part is used, and the document box if none has had the focus
// yet, so the result is not null.
QWidget* Z2U_word::activePart() const {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == rtfText_ || w == rtfCode_ || w == combo_font_name_ || w == combo_font_size_)
            return w;
    }
    return lastActivePart_ ? lastActivePart_ : rtfText_;
}

// Throws when a font box is active, so callers must run inside a trapped block. Commands that also
// work in a font box check activePart first.
richtext::RichTextBox* Z2U_word::activeBox() const {
    QWidget* part = activePart();
    if (part == rtfCode_)
        return rtfCode_;
    if (part == rtfText_)
        return rtfText_;
    // A font box has no RTF selection.
    throw vb::VbError(438, QStringLiteral("Object doesn't support this property or method"));
}

// ---- Properties ----

QString Z2U_word::SelRTF() {
    return trapped(this, procedureText("SelRTF"), QString(), [&] { return rtfText_->selRtf(); });
}

void Z2U_word::setSelRTF(const QString& rtf) {
    trapped(this, procedureText("SelRTF"), [&] { rtfText_->setSelRtf(rtf); });
}

QString Z2U_word::TypeTxt() {
    return trapped(this, procedureText("TypeTxt"), QString(), [&] { return typeTxt_; });
}

// Stores the kind and applies it at once. The comparison in Update_Type is case sensitive, so
// "RTF" hides the tool bar just as an empty kind does.
void Z2U_word::setTypeTxt(const QString& kind) {
    trapped(this, procedureText("TypeTxt"), [&] {
        typeTxt_ = kind;
        Update_Type();
    });
}

void Z2U_word::Update_Type() {
    trapped(this, procedureText("Update_Type"), [&] {
        // Only rich text has a formatting tool bar; once hidden it stays hidden.
        if (typeTxt_ != QLatin1String("rtf"))
            tbToolBar_->hide();
    });
}

bool Z2U_word::HighLight() {
    return trapped(this, procedureText("HighLight"), false, [&] { return rtfText_->selectionShownWithoutFocus(); });
}

void Z2U_word::setHighLight(bool on) {
    trapped(this, procedureText("HighLight"), [&] { rtfText_->setSelectionShownWithoutFocus(on); });
}

QString Z2U_word::TextRtf() {
    return trapped(this, procedureText("TextRtf"), QString(), [&] { return rtfText_->textRtf(); });
}

int Z2U_word::SelStart() {
    return trapped(this, procedureText("SelStart"), 0, [&] { return rtfText_->selStart(); });
}

void Z2U_word::setTextRtf(const QString& rtf) {
    trapped(this, procedureText("TextRtf"), [&] {
        rtfText_->setTextRtf(rtf);
        // Schedules a repaint of the visible text area, which in a scrolling widget is the
        // viewport and not the widget itself.
        rtfText_->viewport()->update();
    });
}

short Z2U_word::num_rows() {
    return trapped(this, procedureText("num_rows"), short(0), [&] {
        // Takes the line holding the end of the text as the row number.
        const int line = rtfText_->lineFromChar(rtfText_->textLength());
        // The result must fit a short. A line of 32768 raises an overflow, and the caller gets 0
        // after the error box.
        if (line > 32767)
            throw vb::VbError(vb::Overflow);
        return short(line);
    });
}

bool Z2U_word::sw_undo() {
    return trapped(this, procedureText("sw_undo"), false, [&] { return buttons_.value("Undo")->isEnabled(); });
}

bool Z2U_word::Locked() {
    return trapped(this, procedureText("Locked"), false, [&] { return rtfText_->locked(); });
}

void Z2U_word::setLocked(bool locked) {
    trapped(this, procedureText("Locked"), [&] { rtfText_->setLocked(locked); });
}

// Uses 0 for left, 1 for right and 2 for centre, the same numbers the tool bar sets. For a mixed
// selection the caller gets 0 after the error box.
int Z2U_word::Alignment() {
    return trapped(this, procedureText("Alignment"), 0, [&] {
        const std::optional<int> a = rtfText_->selAlignment();
        if (!a) // paragraphs of different alignments have no single value
            throw vb::VbError(94, QStringLiteral("Invalid use of Null"));
        return *a;
    });
}

void Z2U_word::setAlignment(int alignment) {
    trapped(this, procedureText("Alignment"), [&] { rtfText_->setSelAlignment(alignment); });
}

void Z2U_word::setText(const QString& text) {
    trapped(this, procedureText("text"), [&] {
        rtfText_->setText(text);
        rtfText_->viewport()->update();
    });
}

QString Z2U_word::Text() {
    return trapped(this, procedureText("text"), QString(), [&] { return rtfText_->text(); });
}

// ---- Initialisation and layout ----

void Z2U_word::init_word() {
    trapped(this, procedureText("init_word"), [&] {
        // Traps its own errors, so a failure while loading the fonts does not keep the two flags
        // below from being set.
        set_font_default();
        // Until this is set, rtfText_SelChange leaves the edit commands' enabled state alone.
        sw_undo_tracking_ = true;
        t_DisableEvents = false;
    });
}

// Lays out the document and source boxes from the host's sizes in twips. With the bar shown, left
// 0, width 12000 and height 6930 give a document at 150, 420 of 11700 by 5480. Without it, the
// document sits at 0, 0 and measures 11750 by 6330.
void Z2U_word::ocx_resize(const QVariant& w_Left, const QVariant& w_top, const QVariant& w_Width,
                          const QVariant& w_Height) {
    trapped(this, procedureText("ocx_resize"), [&] {
        const double left = number(w_Left), width = number(w_Width), height = number(w_Height);
        // Converted only for its check: a value that is no number stops the layout before anything
        // has moved.
        number(w_top); // a number, but the layout does not use it
        int top, leftOffset, widthChange, heightChange;
        if (toolbarShown()) {
            top = partTwips_.value(tbToolBar_).height();
            leftOffset = 150;
            widthChange = -300;
            heightChange = -1450;
        } else {
            top = 0;
            leftOffset = 0;
            widthChange = -250;
            heightChange = -600;
        }
        const QRect doc(qRound(left + leftOffset), top, qRound(width + widthChange), qRound(height + heightChange));
        place(rtfText_, doc);
        // Keeps the right margin 400 inside the box width, so a document 11700 wide gets 11300.
        rtfText_->setRightMargin(doc.width() - 400);
        // Only the width changes here; left, top and height stay as recorded until
        // mnuViewCode_Click places the box anew.
        QRect code = partTwips_.value(rtfCode_);
        code.setWidth(qRound(width - 300));
        place(rtfCode_, code);
    });
}

// Creates the printer on first use and then returns the same one, so its settings last as long as
// the control. The control owns it; callers must not delete it.
QPrinter* Z2U_word::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

} // namespace veltra
