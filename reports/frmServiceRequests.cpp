/*
 * Runs the help-desk request window from loading to closing. The constructor builds the widgets,
 * connects them, registers the window and calls Form_Load(), which empties the boxes, finds the
 * user's settings file and fills in the kept contact details. The chosen kind of problem decides
 * which fields are visible, through ShowRequestTypeFields(). The send button checks the required
 * boxes, stores the contact details, calls SendServiceRequest() and closes the window on success.
 * Closing goes through done(), which also schedules the window's deletion, so it must be created
 * with new.
 */
#include "frmServiceRequests.h"

#include "CaptionModule.h"
#include "GetGlobalsModule.h"
#include "LanguageModule.h"
#include "MsgBoxModule.h"
#include "event_guard.h"
#include "foundation_state.h"
#include "loaded_forms.h"
#include "session_state.h"
#include "station_settings.h"

#include "message_box/message_box.h"
#include "vb/vb_values.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {
namespace {

const QString kRequestSection = QStringLiteral("ServiceRequest");
constexpr int kEnglishKeyboard = 1;
constexpr int kHebrewKeyboard = 0;

QLineEdit* requestBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The window's texts in the interface's language.
QString requestCaption(const char* key, const char* defaultText) {
    // The defaults are Hebrew literals and have to be read as UTF-8; the keys are plain ASCII, for
    // which Latin-1 is enough.
    return GetCaption(QString::fromLatin1(key), QString::fromUtf8(defaultText));
}

// A label named name, captioned from the catalogue's frmServiceRequests
// section of that name.
QLabel* requestLabel(QWidget* parent, const char* name, const char* defaultText) {
    // The name serves twice: "lblPhone" gives the catalogue key "frmServiceRequestslblPhone" and
    // the object name "lblPhone". Renaming a label here therefore also changes the caption it
    // looks up.
    auto* label = new QLabel(requestCaption((QByteArray("frmServiceRequests") + name).constData(), defaultText), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Shared by the window's title bar and its message boxes, so the two show the same text.
QString requestTitle() { return requestCaption("frmServiceRequestsCaption", "פתיחת קריאת שרות"); }

} // namespace

frmServiceRequests::frmServiceRequests(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmServiceRequests"));
    setWindowTitle(requestTitle());
    lblUserName = requestLabel(this, "lblUserName", "שם הפונה:");
    txtUserName = requestBox(this, "txtUserName");
    lblPhone = requestLabel(this, "lblPhone", "טלפון לחזרה:");
    txtPhone = requestBox(this, "txtPhone");
    lblEmail = requestLabel(this, "lblEmail", "כתובת דוא\"ל לחזרה:");
    txtEmail = requestBox(this, "txtEmail");
    lblSug = requestLabel(this, "lblSug", "בעיה:");
    cmbSug = new QComboBox(this);
    cmbSug->setObjectName(QStringLiteral("cmbSug"));
    // The second argument is the item's data, the number that kindNumber() returns and findData()
    // searches for. The code depends on this number and not on the translated text.
    cmbSug->addItem(requestCaption("frmServiceRequestsSug0", "כללית"), 0);
    cmbSug->addItem(requestCaption("frmServiceRequestsSug1", "בדוח"), 1);
    cmbSug->addItem(requestCaption("frmServiceRequestsSug2", "בקלט"), 2);
    cmbSug->setCurrentIndex(0);
    lblKnisa = requestLabel(this, "lblKnisa", "כניסה בתפריט:");
    txtKnisa = requestBox(this, "txtKnisa");
    lblNumSet = requestLabel(this, "lblNumSet", "סט דוח המדגים הבעיה:");
    txtNumSet = requestBox(this, "txtNumSet");
    lblTofes = requestLabel(this, "lblTofes", "טופס:");
    txtTofes = requestBox(this, "txtTofes");
    lblMoked = requestLabel(this, "lblMoked", "מוקד:");
    txtMoked = requestBox(this, "txtMoked");
    lblTeuda = requestLabel(this, "lblTeuda", "תעודה:");
    txtTeuda = requestBox(this, "txtTeuda");
    lblEntity = requestLabel(this, "lblEntity", "היישות (חשבון/פריט וכו'):");
    txtSugEntity = requestBox(this, "txtSugEntity");
    txtEntity = requestBox(this, "txtEntity");
    lblDetails = requestLabel(this, "lblDetails", "");
    lblDetails->setWordWrap(true);
    txtDetails = new QPlainTextEdit(this);
    txtDetails->setObjectName(QStringLiteral("txtDetails"));
    // Tab moves on to the next widget instead of putting a tab character into the description.
    txtDetails->setTabChangesFocus(true);
    cmdOpenServiceRequest = new QPushButton(requestCaption("frmServiceRequestsCmdOpenServiceRequest", "פתיחת קריאת שרות"), this);
    cmdOpenServiceRequest->setObjectName(QStringLiteral("cmdOpenServiceRequest"));
    cmdCancel = new QPushButton(requestCaption("frmServiceRequestsCmdCancel", "ביטול / יציאה"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in one of the line
    // boxes would then press one of them, sending or closing a half-filled request.
    cmdOpenServiceRequest->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a label and its field on the next grid row; row is captured by reference, so the rows
    // added by hand below carry on from the same count.
    const auto addRow = [&](QLabel* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow(lblUserName, txtUserName);
    addRow(lblPhone, txtPhone);
    addRow(lblEmail, txtEmail);
    addRow(lblSug, cmbSug);
    addRow(lblKnisa, txtKnisa);
    addRow(lblNumSet, txtNumSet);
    addRow(lblTofes, txtTofes);
    addRow(lblMoked, txtMoked);
    addRow(lblTeuda, txtTeuda);
    // Two boxes share the one label here, so they go into a layout of their own that fills the
    // field column, with widths in the ratio 1 to 2.
    auto* entity = new QHBoxLayout;
    entity->addWidget(txtSugEntity, 1);
    entity->addWidget(txtEntity, 2);
    grid->addWidget(lblEntity, row, 0);
    grid->addLayout(entity, row, 1);
    ++row;
    grid->addWidget(lblDetails, row++, 0, 1, 2);
    grid->addWidget(txtDetails, row++, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpenServiceRequest);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setLayoutDirection(foundationState().sw_rtl ? Qt::RightToLeft : Qt::LeftToRight);

    // Connected after the items were added and the first one selected, so filling the list does
    // not run this handler. The index is -1 when nothing is selected, and the fields then stay as
    // they are.
    connect(cmbSug, &QComboBox::currentIndexChanged, this, [this](int index) {
        guarded(QStringLiteral("cmbSug_Click"), [&] {
            if (index >= 0)
                ShowRequestTypeFields(QString::number(cmbSug->itemData(index).toInt()));
        });
    });
    connect(cmdOpenServiceRequest, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cmdOpenServiceRequest_Click"), [this] { cmdOpenServiceRequest_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmServiceRequests::cmdCancel_Click);
    // Just these two boxes are watched, since eventFilter() sets the keyboard for them alone.
    txtUserName->installEventFilter(this);
    txtPhone->installEventFilter(this);
    loadedForms().load(this);
    // Last in the constructor because Form_Load() touches nearly all the widgets created above.
    guarded(QStringLiteral("Form_Load---frmServiceRequests"), [this] { Form_Load(); });
}

frmServiceRequests::~frmServiceRequests() { loadedForms().unload(this); }

// Finds the open window by the object name the constructor sets; null when the registry gives no
// window of this class under that name.
frmServiceRequests* frmServiceRequests::loaded() {
    return qobject_cast<frmServiceRequests*>(loadedForms().byName(QStringLiteral("frmServiceRequests")));
}

void frmServiceRequests::Form_Load() {
    for (QLineEdit* box : {txtUserName, txtPhone, txtEmail, txtKnisa, txtNumSet, txtTofes, txtMoked, txtTeuda,
                           txtSugEntity, txtEntity})
        box->clear();
    txtDetails->clear();
    // Set before LoadServiceRequestDetails(), which reads from this path. The user name is trimmed
    // so that padding does not become part of the file name.
    details_ini_path = station_settings_path(vb::Trim(sessionState().login_user));
    // Two lines, each its own paragraph that the label wraps to its width.
    lblDetails->setText(
        requestCaption("frmServiceRequestsLblDetails1",
                       "ע\"מ לעזור לנו לטפל בבעיה בזמן קצר ביותר, מומלץ להוסיף כמה שיותר פרטים,") +
        QLatin1Char('\n') + requestCaption("frmServiceRequestsLblDetails2", "נא הוספ/י מידע רלוונטי לבעיה:"));
    txtNumSet->setToolTip(requestCaption(
        "frmServiceRequestsTxtNumSetToolTip",
        "ע\"מ לשפר את יעילות הטיפול בבעיה, יש לבנות סט אשר הפעלתו מציגה את הבעיה ולרשום את הסט בשדה זה."));
    // The constructor selected item 0 before the signal was connected, so the fields of the other
    // kinds have to be hidden by a direct call.
    ShowRequestTypeFields(QStringLiteral("0"));
    LoadServiceRequestDetails();
}

void frmServiceRequests::ShowControlsAtStart(QString& kind, QString& entry_code) {
    // An unknown kind becomes -1, which no item carries as its data, so findData() returns -1 and
    // the window is left unchanged.
    const int index = cmbSug->findData(kind == QLatin1String("0")   ? 0
                                       : kind == QLatin1String("1") ? 1
                                       : kind == QLatin1String("2") ? 2
                                                                    : -1);
    if (index < 0)
        return;
    // The signal fires only when the index really changes: asking for "0" on a fresh window emits
    // nothing, hence the direct call that follows.
    cmbSug->setCurrentIndex(index);
    // Selecting the kind shown already is a click on it all the same.
    ShowRequestTypeFields(kind);
    // Index 0 is the general kind, which has no entry of its own to name.
    if (index > 0)
        txtKnisa->setText(entry_code);
}

// Kind "1" shows the set number, "2" shows the form, centre, document and entity fields, and "0"
// hides both groups. The entry code stays visible for all three. Hiding a box does not empty it:
// text typed under one kind is still there after switching to another.
void frmServiceRequests::ShowRequestTypeFields(const QString& kind) {
    if (kind != QLatin1String("0") && kind != QLatin1String("1") && kind != QLatin1String("2"))
        return;
    const bool report = kind == QLatin1String("1");
    const bool screen = kind == QLatin1String("2");
    for (QWidget* w : std::initializer_list<QWidget*>{lblNumSet, txtNumSet})
        w->setVisible(report);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTofes, txtTofes, lblMoked, txtMoked, lblTeuda, txtTeuda,
                                                       lblEntity, txtEntity, txtSugEntity})
        w->setVisible(screen);
}

int frmServiceRequests::kindNumber() const { return cmbSug->currentIndex() < 0 ? 0 : cmbSug->currentData().toInt(); }

// Leaves the boxes as they are when there is no path or no such file. For the mail address a
// non-blank g_my_mail of the station settings wins over the one kept from an earlier request.
void frmServiceRequests::LoadServiceRequestDetails() {
    if (details_ini_path.isEmpty() || !QFileInfo(details_ini_path).isFile())
        return;
    z2u::c_general& g = general();
    txtUserName->setText(g.ReadFromIniFile(kRequestSection, QStringLiteral("UserName"), details_ini_path));
    txtPhone->setText(g.ReadFromIniFile(kRequestSection, QStringLiteral("Phone"), details_ini_path));
    const QString own = stationSettings().g_my_mail;
    txtEmail->setText(!vb::Trim(own).isEmpty()
                          ? own
                          : g.ReadFromIniFile(kRequestSection, QStringLiteral("Email"), details_ini_path));
}

// Writes only into a settings file that already exists, so a missing file is not created for the
// sake of these details.
void frmServiceRequests::SaveServiceRequestDetails() {
    if (details_ini_path.isEmpty() || !QFileInfo(details_ini_path).isFile())
        return;
    z2u::c_general& g = general();
    g.WriteToIniFile(kRequestSection, QStringLiteral("UserName"), txtUserName->text(), details_ini_path);
    g.WriteToIniFile(kRequestSection, QStringLiteral("Phone"), txtPhone->text(), details_ini_path);
    // The station's own address is the station's; the box only shows it.
    if (vb::Trim(stationSettings().g_my_mail).isEmpty())
        g.WriteToIniFile(kRequestSection, QStringLiteral("Email"), txtEmail->text(), details_ini_path);
}

void frmServiceRequests::ShowServiceRequestMessage(const QString& text) {
    MsgBox(text, msgbox::Information | msgbox::RightToLeft, requestTitle());
}

void frmServiceRequests::cmdOpenServiceRequest_Click() {
    const struct {
        QLineEdit* box;
        const char* key;
        const char* message;
    } required[] = {
        {txtUserName, "frmServiceRequestsNoUserName", "חובה להקיש שם פונה"},
        {txtPhone, "frmServiceRequestsNoPhone", "חובה להקיש טלפון לחזרה"},
        {txtEmail, "frmServiceRequestsNoEmail", "חובה להקיש כתובת דואר לחזרה"},
    };
    // Stops at the first blank box in the table's order, puts the focus there and sends nothing,
    // so the user meets one message at a time. Blanks alone count as empty.
    for (const auto& r : required)
        if (vb::Trim(r.box->text()).isEmpty()) {
            ShowServiceRequestMessage(requestCaption(r.key, r.message));
            r.box->setFocus();
            return;
        }
    // Stored before the remaining check and the sending, so the contact details are kept even if
    // the request itself does not go out.
    SaveServiceRequestDetails();
    // The set number is required for the report kind alone; it is not checked for kinds 0 and 2.
    if (kindNumber() == 1 && vb::Trim(txtNumSet->text()).isEmpty()) {
        ShowServiceRequestMessage(requestCaption("frmServiceRequestsNoNumSet", "חובה להקיש מספר סט"));
        txtNumSet->setFocus();
        return;
    }
    // On failure the window stays open with its contents, and the user can press the button again.
    if (!SendServiceRequest()) {
        ShowServiceRequestMessage(
            requestCaption("frmServiceRequestsNotSent", "קריאת השירות לא נשלחה ,נא לפנות טלפונית לטוברל"));
        return;
    }
    ShowServiceRequestMessage(requestCaption("frmServiceRequestsSent", "קריאת השירות נשלחה לטוברל"));
    // Closes the window through the same path as the cancel button.
    cmdCancel_Click();
}

// QDialog::reject() calls the virtual done(), so cancelling also leads to the deletion set up
// there.
void frmServiceRequests::cmdCancel_Click() { reject(); }

// Reacts to the focus but does not consume the event: it goes on to the base class, so the box
// still gets its cursor and selection as usual.
bool frmServiceRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The name is typed in English, the phone in Hebrew.
        if (watched == txtUserName)
            guarded(QStringLiteral("txtUserName_GotFocus"), [] { SetKeyboardLanguage(kEnglishKeyboard); });
        else if (watched == txtPhone)
            guarded(QStringLiteral("txtPhone_GotFocus"), [] { SetKeyboardLanguage(kHebrewKeyboard); });
    }
    return QDialog::eventFilter(watched, event);
}

// Hides the window first and deletes it later, from the event loop. A click handler that led here
// is still running on this object, and an immediate delete would pull the object from under it.
void frmServiceRequests::done(int result) {
    QDialog::done(result);
    deleteLater();
}

} // namespace veltra
